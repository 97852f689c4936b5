#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Sizes of the home screen's horizontal shelves by window width, and the scroll rules their
/// rows share (arrows, wheel and arrow steps).
///
/// Offsets here run from 0 at the start of a row to its maximum at the end, whatever margins
/// the view adds.
class ShelfLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// Poster shelves (`MediaShelf`): cardWidth, cardHeight, narrow, sideMargin, spacing,
    /// headerMargin (above and below the header) and titleSize.
    Q_INVOKABLE static QVariantMap mediaShelf(qreal windowWidth);
    /// "Continuar viendo": cardWidth, cardHeight (16:9), narrow, sideMargin, spacing,
    /// headerMargin, iconSize and titleSize.
    Q_INVOKABLE static QVariantMap continueWatching(qreal windowWidth);

    /// More than 10 pixels from the start.
    Q_INVOKABLE static bool canScrollLeft(qreal offset);
    /// More than 10 pixels from the end.
    Q_INVOKABLE static bool canScrollRight(qreal offset, qreal maxOffset);
    /// Where a move by `delta` from `offset` lands, kept within 0..maxOffset.
    Q_INVOKABLE static qreal scrollTarget(qreal offset, qreal delta, qreal maxOffset);
    /// The pixels a wheel event moves a row forward: its vertical delta or, when that is 0, its
    /// horizontal one. Deltas are Qt's (positive away from the user or to the left); a wheel
    /// turned towards the user moves the row forward.
    Q_INVOKABLE static qreal wheelStep(qreal deltaX, qreal deltaY);
};

} // namespace kavex
