#pragma once

class QQuickView;

namespace kavex {

class PluginRegistry;

/// The app's entry point, run by the host once its plug-ins are registered: prepares the QML
/// bindings, checks the video library, readies and shows the window, then mounts KavexApp.
/// Returns false when the start cannot go on (the reason is already printed).
bool runEntryPoint(PluginRegistry &registry, QQuickView &view);

} // namespace kavex
