#pragma once

#include <QMatrix4x4>
#include <QRect>
#include <QSizeF>

namespace kavex {

/// Where the video lands in the framebuffer it is drawn into, in that framebuffer's pixels with
/// rows counted from the bottom, as OpenGL counts them.
struct VideoPlacement {
    QRect pixels;

    bool isEmpty() const { return pixels.isEmpty(); }
    /// libmpv draws from the framebuffer's corner at (0, 0) and cannot be moved elsewhere; a
    /// picture that starts there (the player filling the window, or under the title bar) is drawn
    /// straight into the window. Elsewhere (a page sliding) it is drawn aside and copied in.
    bool startsAtOrigin() const { return pixels.x() == 0 && pixels.y() == 0; }
};

/// The item of `size` placed by the scene's `modelView` and `projection` matrices into a
/// `viewport` (x, y, width, height in pixels, OpenGL's rows from the bottom). Edges are rounded
/// to whole pixels the same way on every frame, so the picture never shifts by one pixel while
/// it stands still. Only translation and scale are expected: a rotated item gets its bounds.
VideoPlacement placeVideo(QSizeF size, const QMatrix4x4 &modelView, const QMatrix4x4 &projection,
                          QRect viewport);

} // namespace kavex
