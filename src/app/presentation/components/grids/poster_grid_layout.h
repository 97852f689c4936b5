#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Columns and gaps of the poster grids that fill a page, the catalogue's and the search
/// results', which follow one table. The loading placeholder grid keeps its own.
class PosterGridLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// {columns, rowGap, columnGap} for the width the grid has, measured inside the page's side
    /// margins.
    Q_INVOKABLE static QVariantMap metrics(qreal availableWidth);
};

} // namespace kavex
