#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>

class QNetworkAccessManager;

namespace kavex {

/// The largest picture file downloaded. Posters and backdrops weigh well under a megabyte; a
/// larger answer is cut off rather than kept in the caches.
inline constexpr qint64 kMaxImageBytes = 20 * 1024 * 1024;

/// One picture download: a GET with the image headers ("Accept" for image types, "User-Agent"
/// "KAVEX-App/1.0", nothing of the service's credentials), bounded as a whole by `limit`, which
/// aborts the exchange however slowly bytes keep arriving. Only http and https URLs are fetched;
/// redirects are followed unless they go from https to http.
///
/// Gives the body of a status-200 answer, or an empty array for anything else (another status,
/// an empty body, a network error, the time limit, a body over kMaxImageBytes, declared or
/// counted as it arrives, a body shorter than its declared length, an unusable URL).
QCoro::Task<QByteArray> fetchImageBytes(QNetworkAccessManager *network, QString url,
                                        std::chrono::milliseconds limit);

} // namespace kavex
