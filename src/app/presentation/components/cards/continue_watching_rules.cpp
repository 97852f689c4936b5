#include "continue_watching_rules.h"

#include "data/models/watch_history_item.h"

namespace kavex {

QString ContinueWatchingRules::formatRemaining(qint64 remainingMillis) {
    constexpr qint64 minute = 60 * 1000;
    constexpr qint64 hour = 60 * minute;
    const qint64 minutes = remainingMillis / minute;
    if (minutes < 1)
        return QStringLiteral("Resta menos de 1 min");
    const qint64 hours = remainingMillis / hour;
    if (hours < 1)
        return QStringLiteral("Restan %1 min").arg(minutes);
    return QStringLiteral("Restan %1h %2m").arg(hours).arg(minutes - 60 * hours);
}

QString ContinueWatchingRules::remainingText(const QVariant &entry) {
    const auto item = entry.value<WatchHistoryItem>();
    return formatRemaining(item.remainingDuration().count());
}

bool ContinueWatchingRules::isSmall(qreal cardWidth) {
    return cardWidth < 225;
}

QVariantMap ContinueWatchingRules::cardMetrics(qreal cardWidth) {
    const bool small = isSmall(cardWidth);
    const auto pick = [small](qreal smallValue, qreal normalValue) {
        return small ? smallValue : normalValue;
    };
    return {
        {QStringLiteral("radius"), pick(12, 16)},
        {QStringLiteral("clipRadius"), pick(11, 15)},
        {QStringLiteral("hoverShadowBlur"), pick(18, 28)},
        {QStringLiteral("hoverShadowSpread"), pick(1, 2)},
        {QStringLiteral("glowBlur"), pick(24, 36)},
        {QStringLiteral("restShadowBlur"), pick(10, 14)},
        {QStringLiteral("glossHeight"), pick(26, 36)},
        {QStringLiteral("playDiameter"), pick(36, 46)},
        {QStringLiteral("playIconSize"), pick(16, 19)},
        {QStringLiteral("inset"), pick(6, 8)},
        {QStringLiteral("badgeFontSize"), pick(7.5, 8.5)},
        {QStringLiteral("badgeRadius"), pick(4, 6)},
        {QStringLiteral("textInset"), pick(8, 10)},
        {QStringLiteral("titleFontSize"), pick(11.5, 13)},
        {QStringLiteral("subtitleFontSize"), pick(9.5, 11)},
        {QStringLiteral("barHeight"), pick(3, 4)},
    };
}

} // namespace kavex
