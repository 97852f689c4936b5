// The size and place of the picture-in-picture window.
#include "pip_geometry.h"

#include <QtGlobal>
#include <cmath>

namespace kavex::host {

namespace {

/// Width over height, bounded so that a degenerate size still gives a usable window.
double aspectOf(QSize picture) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return 16.0 / 9.0;
    return qBound(0.25, double(picture.width()) / double(picture.height()), 4.0);
}

} // namespace

QRect pipGeometry(const QRect &available, QSize picture, int margin, int minimumWidth) {
    const double aspect = aspectOf(picture);
    const int room = qMax(1, available.width() - 2 * margin);
    const int roomHeight = qMax(1, available.height() - 2 * margin);

    int width = qMax(minimumWidth, available.width() / 4);
    int height = int(std::lround(width / aspect));
    // Tall pictures: keep the window to half the screen's height, as wide as that allows.
    if (height > available.height() / 2) {
        height = qMax(1, available.height() / 2);
        width = qMax(int(std::lround(height * aspect)), qMin(minimumWidth, room));
    }
    width = qMin(width, room);
    height = qMin(height, roomHeight);

    const int x = available.x() + available.width() - margin - width;
    const int y = available.y() + available.height() - margin - height;
    return QRect(qMax(available.x(), x), qMax(available.y(), y), width, height);
}

QSize withAspect(QSize size, QSize picture, bool keepHeight) {
    const double aspect = aspectOf(picture);
    if (keepHeight)
        return QSize(qMax(1, int(std::lround(size.height() * aspect))), size.height());
    return QSize(size.width(), qMax(1, int(std::lround(size.width() / aspect))));
}

} // namespace kavex::host
