#include "poster_card_rules.h"

#include <array>

namespace kavex {

namespace {

bool isSeriesLike(const QString &type) {
    return type == QLatin1String("series") || type == QLatin1String("anime");
}

// One row per size class, tiny to large.
struct CardMeasures {
    qreal radius, clipRadius;
    qreal hoverShadowBlur, hoverShadowSpread, glowBlur, glowSpread, restShadowBlur;
    qreal glossHeight;
    qreal badgeInset, badgeFontSize, typeBadgeLetterSpacing, badgeRadius, badgePaddingH,
        badgePaddingV;
    qreal playDiameter, playIconSize;
    qreal textInset, titleFontSize, lineGap, metaFontSize, starSize;
};

constexpr std::array<CardMeasures, 4> kMeasures{{
    {8, 7, 18, 1, 24, 2, 10, 24, 4, 5.8, 0.2, 2.5, 3, 1, 26, 11, 4, 9.2, 1, 7.5, 8},
    {10, 9, 18, 1, 24, 2, 10, 24, 5, 6.5, 0.4, 3, 4, 1.5, 32, 13, 6, 10.5, 1.5, 8.5, 9},
    {12, 11, 18, 1, 24, 2, 10, 30, 6, 7.5, 0.8, 4, 5, 2, 38, 16, 7, 11.5, 2, 9.5, 11},
    {16, 15, 28, 2, 40, 4, 14, 40, 8, 9, 0.8, 6, 7, 3, 46, 19, 10, 13, 4, 11, 13},
}};

} // namespace

PosterCardRules::SizeClass PosterCardRules::sizeClass(qreal width) {
    const qreal w = width > 0 ? width : defaultWidth;
    if (w < 96)
        return Tiny;
    if (w < 114)
        return Small;
    if (w < 135)
        return Medium;
    return Large;
}

bool PosterCardRules::isCompact(SizeClass sizeClass) {
    return sizeClass != Large;
}

QVariantMap PosterCardRules::metrics(SizeClass sizeClass) {
    const CardMeasures &m = kMeasures.at(qBound(0, int(sizeClass), 3));
    return {
        {QStringLiteral("radius"), m.radius},
        {QStringLiteral("clipRadius"), m.clipRadius},
        {QStringLiteral("hoverShadowBlur"), m.hoverShadowBlur},
        {QStringLiteral("hoverShadowSpread"), m.hoverShadowSpread},
        {QStringLiteral("glowBlur"), m.glowBlur},
        {QStringLiteral("glowSpread"), m.glowSpread},
        {QStringLiteral("restShadowBlur"), m.restShadowBlur},
        {QStringLiteral("glossHeight"), m.glossHeight},
        {QStringLiteral("badgeInset"), m.badgeInset},
        {QStringLiteral("badgeFontSize"), m.badgeFontSize},
        {QStringLiteral("typeBadgeLetterSpacing"), m.typeBadgeLetterSpacing},
        {QStringLiteral("badgeRadius"), m.badgeRadius},
        {QStringLiteral("badgePaddingH"), m.badgePaddingH},
        {QStringLiteral("badgePaddingV"), m.badgePaddingV},
        {QStringLiteral("playDiameter"), m.playDiameter},
        {QStringLiteral("playIconSize"), m.playIconSize},
        {QStringLiteral("textInset"), m.textInset},
        {QStringLiteral("titleFontSize"), m.titleFontSize},
        {QStringLiteral("lineGap"), m.lineGap},
        {QStringLiteral("metaFontSize"), m.metaFontSize},
        {QStringLiteral("starSize"), m.starSize},
    };
}

QString PosterCardRules::seasonBadgeText(const QString &type, int seasonsTotal,
                                         SizeClass sizeClass) {
    if (!isSeriesLike(type) || seasonsTotal <= 1)
        return {};
    return QString::number(seasonsTotal) +
           (isCompact(sizeClass) ? QStringLiteral("T") : QStringLiteral(" TEMPORADAS"));
}

QString PosterCardRules::seasonLabel(const QString &type, int seasonsTotal,
                                     const QString &temporada, SizeClass sizeClass) {
    if (isSeriesLike(type) && seasonsTotal >= 2)
        return QString::number(seasonsTotal) +
               (isCompact(sizeClass) ? QStringLiteral("T") : QStringLiteral(" Temp"));
    return temporada;
}

QVariantMap PosterCardRules::top10Metrics(qreal posterWidth) {
    const qreal w = posterWidth > 0 ? posterWidth : defaultWidth;
    struct Rank {
        qreal extraWidth, fontSize, letterSpacing, bottomOffset;
    };
    const Rank r = w < 118   ? Rank{28, 68, -4, -2}
                   : w < 140 ? Rank{36, 78, -5, -4}
                             : Rank{48, 104, -8, -8};
    return {
        {QStringLiteral("extraWidth"), r.extraWidth},
        {QStringLiteral("fontSize"), r.fontSize},
        {QStringLiteral("letterSpacing"), r.letterSpacing},
        {QStringLiteral("bottomOffset"), r.bottomOffset},
    };
}

} // namespace kavex
