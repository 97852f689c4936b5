#pragma once

#include <QRect>
#include <QSize>

namespace kavex::host {

/// Where the picture-in-picture window goes: in the bottom-right corner of `available` (the
/// screen's area free of panels), `margin` from its edges, about a quarter of its width and at
/// least `minimumWidth` wide, shaped like `picture` (16×9 when it has no size). It never
/// covers more than half the area's height and always fits inside it.
QRect pipGeometry(const QRect &available, QSize picture, int margin = 24, int minimumWidth = 320);

/// `size` reshaped to `picture`'s aspect, keeping its width (or its height, when `keepHeight`).
QSize withAspect(QSize size, QSize picture, bool keepHeight = false);

} // namespace kavex::host
