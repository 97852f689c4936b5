#include "poster_grid_layout.h"

namespace kavex {

QVariantMap PosterGridLayout::metrics(qreal availableWidth) {
    int columns = 8;
    int rowGap = 16;
    int columnGap = 12;
    if (availableWidth < 600) {
        columns = 4, rowGap = 12, columnGap = 8;
    } else if (availableWidth < 900) {
        columns = 6, rowGap = 14, columnGap = 10;
    } else if (availableWidth < 1250) {
        columns = 7;
    }
    return {{QStringLiteral("columns"), columns},
            {QStringLiteral("rowGap"), rowGap},
            {QStringLiteral("columnGap"), columnGap}};
}

} // namespace kavex
