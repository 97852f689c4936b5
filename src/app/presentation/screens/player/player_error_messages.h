#pragma once

#include <QString>

namespace kavex {

/// The Spanish message the player shows for an engine or resolution error. URLs are removed
/// before the text is read, so words inside a link (a "404" in a path) never decide.
QString formatUserFriendlyError(const QString &error);

/// Network hiccups the engine reconnects from by itself: logged, never shown, never retried.
bool isTransientNetworkError(const QString &error);

/// The stream could not be opened at all: worth a fresh resolution and a new opening.
bool isOpenFailure(const QString &error);

} // namespace kavex
