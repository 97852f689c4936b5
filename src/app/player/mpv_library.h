#pragma once

#include <QString>

namespace kavex::mpvlib {

/// Loads libmpv once, with the codecs, audio outputs and GPU libraries it pulls in. The
/// program does not link it: loading them costs about a tenth of a second that the window's
/// first frame need not wait for. The mpv_* functions the app calls forward to the loaded
/// library; before it is loaded the first call loads it, from any thread.
/// Returns an empty text once loaded, or why it could not be.
QString load();

} // namespace kavex::mpvlib
