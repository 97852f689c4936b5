#pragma once

#include "scripted_http_server.h"

#include <QByteArray>
#include <QColor>
#include <QSize>

namespace kavex::test {

/// A PNG (or JPEG) file of `size` pixels filled with `color`.
QByteArray pngBytes(QSize size, QColor color = QColor(0xd0, 0x30, 0x30));
QByteArray jpegBytes(QSize size, QColor color = QColor(0x30, 0x60, 0xd0), int quality = 85);

/// Serves pictures by path, whatever the query:
///   /poster/<W>x<H><anything>   a PNG of W x H (".jpg" at the end: a JPEG)
///   /broken.jpg                 200 with bytes that are no picture
///   /empty.png                  200 with an empty body
///   /status/<N><anything>       status N with an empty body
///   /slow/<ms>/<path>           <path>'s answer after <ms> of silence
/// Any other path falls through to the server's script.
ScriptedHttpServer::Responder pictureResponder();

} // namespace kavex::test
