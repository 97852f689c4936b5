#pragma once

namespace kavex::host {

/// Sets Qt Quick up the way the program draws: OpenGL, which libmpv renders through inside the
/// scene graph, and a 512 x 512 texture atlas for the small pictures (icons, logos) unless the
/// environment sizes it (QSG_ATLAS_WIDTH, QSG_ATLAS_HEIGHT).
///
/// Qt sizes the atlas to the next powers of two of the window: 2048 x 1024 (8 MiB) for a
/// 1280 x 720 window, 4096 x 4096 (64 MiB) for a 4K one. Software OpenGL keeps it in main
/// memory, whole, from the first icon on, while the program's icons fill a fraction of 512 x 512.
/// Pictures that do not fit get textures of their own, as larger ones always do.
///
/// The software rasterizer's threads: see limitSoftwareRasterizerThreads().
///
/// Call in main before the application object.
void setUpSceneGraph();

} // namespace kavex::host
