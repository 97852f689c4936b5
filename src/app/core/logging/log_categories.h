#pragma once

#include <QLoggingCategory>

// One category per subsystem; enable with QT_LOGGING_RULES="kavex.api.debug=true" etc.
Q_DECLARE_LOGGING_CATEGORY(lcConfig)   // kavex.config
Q_DECLARE_LOGGING_CATEGORY(lcApi)      // kavex.api: service client
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // kavex.store: profile, history, watchlist stores
Q_DECLARE_LOGGING_CATEGORY(lcImage)    // kavex.image: image loader and caches
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // kavex.ui: shell and screens
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)   // kavex.player: playback
Q_DECLARE_LOGGING_CATEGORY(lcAuth)     // kavex.auth: sign-in and account screens
Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // kavex.platform: host plug-ins
