/*
 * Defines the logging categories, each with QtInfoMsg as its default threshold, so debug messages
 * stay off until a logging rule enables them.
 */
#include "core/logging/log_categories.h"

Q_LOGGING_CATEGORY(lcConfig, "kavex.config", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApi, "kavex.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStore, "kavex.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcImage, "kavex.image", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "kavex.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "kavex.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAuth, "kavex.auth", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlatform, "kavex.platform", QtInfoMsg)
