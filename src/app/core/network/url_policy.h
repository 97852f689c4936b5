#pragma once

#include <QString>
#include <QUrl>

namespace kavex {

/// A valid http or https URL that names a host: the only kind of address the client hands to
/// the network or to the playback engine. Anything else (file:, a bare path, another protocol,
/// "http:///path") could make the engine read local files or run another protocol's handler.
bool isHttpUrlWithHost(const QUrl &url);

/// The same for text, parsed strictly: stray characters that a tolerant parse would repair make
/// the text fail instead.
bool isHttpUrlWithHost(const QString &text);

/// Whether Qt sends the path of `url` as it is written. Qt normalises a path before sending it
/// and reads "%2E" as ".", so an identifier "." or ".." in a path would become a dot segment that
/// reaches a parent path (a whole segment that decodes to one counts too); Qt 6.4 also drops a
/// two-character segment that begins with "." (".d"). A request to such a URL is never sent.
bool sendsPathAsWritten(const QUrl &url);

/// A host (as QUrl::host() gives it) that names this machine: "localhost", 127.0.0.0/8 or ::1.
/// Traffic to it never leaves the machine, so plain http to it cannot be read on the way.
bool isLoopbackHost(const QString &host);

} // namespace kavex
