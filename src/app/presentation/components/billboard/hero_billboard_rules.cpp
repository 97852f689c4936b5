#include "hero_billboard_rules.h"

#include <algorithm>

namespace kavex {

bool HeroBillboardRules::isCompact(qreal windowWidth) {
    return windowWidth < 720;
}

bool HeroBillboardRules::isShort(qreal windowHeight) {
    return windowHeight < 680;
}

qreal HeroBillboardRules::height(qreal windowWidth, qreal windowHeight) {
    if (isCompact(windowWidth))
        return std::clamp(0.58 * windowHeight, 380.0, 500.0);
    return std::clamp(0.68 * windowHeight, 440.0, 640.0);
}

QString HeroBillboardRules::typeBadgeText(const QString &type) {
    if (type == QLatin1String("movie"))
        return QStringLiteral("PELÍCULA");
    if (type == QLatin1String("series"))
        return QStringLiteral("SERIE");
    return type.toUpper();
}

QString HeroBillboardRules::countBadgeText(const QString &type, int seasonsTotal,
                                           int episodesTotal) {
    if (type != QLatin1String("series") && type != QLatin1String("anime"))
        return {};
    if (seasonsTotal >= 2)
        return QString::number(seasonsTotal) + QStringLiteral(" TEMPORADAS");
    if (episodesTotal > 0)
        return QString::number(episodesTotal) + QStringLiteral(" EPISODIOS");
    return {};
}

QString HeroBillboardRules::detailsLine(const QString &year, const QStringList &genres,
                                        bool compact) {
    QStringList parts;
    if (!year.isEmpty())
        parts.append(year);
    parts.append(genres.mid(0, compact ? 2 : 3));
    return parts.join(QStringLiteral(" • "));
}

int HeroBillboardRules::nextPage(int currentPage, int pageCount) {
    return pageCount > 0 ? (currentPage + 1) % pageCount : 0;
}

} // namespace kavex
