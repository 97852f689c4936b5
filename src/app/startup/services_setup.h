#pragma once

class QNetworkAccessManager;

namespace kavex {

class PluginRegistry;

/// Hands the process-wide services their collaborators: the settings, the network access
/// manager and the platform plug-ins in `registry`. The host calls it once, before the entry
/// point; tests configure each service themselves.
void configureServices(PluginRegistry &registry, QNetworkAccessManager &network);

} // namespace kavex
