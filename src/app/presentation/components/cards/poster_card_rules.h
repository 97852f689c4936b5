#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Measures and texts of the poster card (`AppleTvCard`) that depend on its width: the size
/// class of the standard content, the season texts, and the rank number of the top-10 form.
class PosterCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum SizeClass { Tiny, Small, Medium, Large };
    Q_ENUM(SizeClass)

    using QObject::QObject;

    /// Width used when the card is laid out without a width of its own.
    static constexpr qreal defaultWidth = 160;

    /// Tiny below 96, small below 114, medium below 135, large from 135 up. A width of 0 or less
    /// means the card has none and measures as `defaultWidth`.
    Q_INVOKABLE static kavex::PosterCardRules::SizeClass sizeClass(qreal width);
    /// Tiny, small and medium draw the short season texts.
    Q_INVOKABLE static bool isCompact(kavex::PosterCardRules::SizeClass sizeClass);

    /// Every measure of the standard card content for a class, by name (radius, clipRadius,
    /// glossHeight, badgeInset, badgeFontSize, ..., see the source).
    Q_INVOKABLE static QVariantMap metrics(kavex::PosterCardRules::SizeClass sizeClass);

    /// The top-right badge: the season count with "T" (compact) or " TEMPORADAS" (large), for a
    /// series or anime of more than one season; empty otherwise.
    Q_INVOKABLE static QString seasonBadgeText(const QString &type, int seasonsTotal,
                                               kavex::PosterCardRules::SizeClass sizeClass);
    /// The light-blue start of the bottom line: the season count with "T" (compact) or " Temp"
    /// (large) for a series or anime of two seasons or more; otherwise the entry's own season
    /// label, which may be empty.
    Q_INVOKABLE static QString seasonLabel(const QString &type, int seasonsTotal,
                                           const QString &temporada,
                                           kavex::PosterCardRules::SizeClass sizeClass);

    /// The rank number beside a top-10 poster of this width (0 or less: `defaultWidth`):
    /// extraWidth (added at the poster's left), fontSize, letterSpacing and bottomOffset (how far
    /// the number hangs below the poster, negative).
    Q_INVOKABLE static QVariantMap top10Metrics(qreal posterWidth);
};

} // namespace kavex
