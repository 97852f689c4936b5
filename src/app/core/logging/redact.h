#pragma once

#include <QString>

namespace kavex {

/// The one gate for text that may carry secrets on its way to a log. It masks bearer tokens
/// and Authorization values, the values of secret-looking query or JSON fields (token, code,
/// session_id, access values, signatures) and the query of every URL (stream and QR links are
/// signed through their query), keeping the rest readable.
QString redactForLog(const QString &text);

} // namespace kavex
