#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Texts and measures of the "Continuar viendo" cards.
class ContinueWatchingRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// "Resta menos de 1 min" under a minute, "Restan 59 min" under an hour, "Restan 2h 5m"
    /// from an hour up. Whole minutes and hours, rounded down.
    Q_INVOKABLE static QString formatRemaining(qint64 remainingMillis);
    /// The same for a watch-history entry (a `WatchHistoryItem`), from what is left of it.
    Q_INVOKABLE static QString remainingText(const QVariant &entry);

    /// Small below 225 pixels of width.
    Q_INVOKABLE static bool isSmall(qreal cardWidth);
    /// Measures of a card this wide: radius, clipRadius, hoverShadowBlur, hoverShadowSpread,
    /// glowBlur, restShadowBlur, glossHeight, playDiameter, playIconSize, inset, badgeFontSize,
    /// badgeRadius, textInset, titleFontSize, subtitleFontSize, barHeight.
    Q_INVOKABLE static QVariantMap cardMetrics(qreal cardWidth);
};

} // namespace kavex
