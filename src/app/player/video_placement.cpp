#include "player/video_placement.h"

#include <QVector4D>
#include <algorithm>
#include <cmath>

namespace kavex {

namespace {

// A corner of the item in the viewport's pixels.
QPointF toViewport(const QPointF &point, const QMatrix4x4 &transform, const QRect &viewport) {
    const QVector4D clip = transform * QVector4D(float(point.x()), float(point.y()), 0.0f, 1.0f);
    const float w = clip.w() != 0.0f ? clip.w() : 1.0f;
    return {viewport.x() + (double(clip.x() / w) + 1.0) / 2.0 * viewport.width(),
            viewport.y() + (double(clip.y() / w) + 1.0) / 2.0 * viewport.height()};
}

} // namespace

VideoPlacement placeVideo(QSizeF size, const QMatrix4x4 &modelView, const QMatrix4x4 &projection,
                          QRect viewport) {
    if (size.isEmpty() || viewport.isEmpty())
        return {};
    const QMatrix4x4 transform = projection * modelView;
    const QPointF a = toViewport({0, 0}, transform, viewport);
    const QPointF b = toViewport({size.width(), size.height()}, transform, viewport);
    const int left = int(std::lround(std::min(a.x(), b.x())));
    const int right = int(std::lround(std::max(a.x(), b.x())));
    const int bottom = int(std::lround(std::min(a.y(), b.y())));
    const int top = int(std::lround(std::max(a.y(), b.y())));
    return {QRect(left, bottom, right - left, top - bottom)};
}

} // namespace kavex
