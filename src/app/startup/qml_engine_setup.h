#pragma once

class QQmlEngine;

namespace kavex {

class PluginRegistry;

/// Makes the Kavex module, the icon set and the plug-in registry reachable from an engine, and
/// keeps the engine off the network (see QmlNetworkPolicy). The host and the QML tests both go
/// through here.
void setUpQmlEngine(QQmlEngine &engine, PluginRegistry &registry);

} // namespace kavex
