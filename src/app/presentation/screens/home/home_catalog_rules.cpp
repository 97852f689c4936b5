/*
 * Stateless rules for the home catalogue: filtering and merging title lists, choosing the wording
 * of the shelf titles, and deciding from the window width whether the layout is compact.
 */
#include "presentation/screens/home/home_catalog_rules.h"

#include <QHash>

namespace kavex::home {

QList<MediaItem> keepAnimated(QList<MediaItem> items) {
    items.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
    return items;
}

QList<MediaItem> uniqueById(const QList<QList<MediaItem>> &lists) {
    QList<MediaItem> pool;
    QHash<QString, qsizetype> positionOf;
    for (const QList<MediaItem> &list : lists) {
        for (const MediaItem &item : list) {
            if (item.id.isEmpty())
                continue;
            const auto found = positionOf.constFind(item.id);
            if (found != positionOf.cend()) {
                // With ids a, b in the first list and a, c in the second, the pool ends as a, b,
                // c, and a holds the second list's copy.
                pool[*found] = item;
            } else {
                // The size before the append is the new item's index, so these two lines cannot be
                // swapped.
                positionOf.insert(item.id, pool.size());
                pool.append(item);
            }
        }
    }
    return pool;
}

ShelfTitles shelfTitles(bool kids) {
    if (kids)
        return {QStringLiteral("Para Ti (Animación)"),
                QStringLiteral("Top 10 Infantil y Animación"), QStringLiteral("Películas Animadas"),
                QStringLiteral("Series Animadas"), QStringLiteral("Anime")};
    return {QStringLiteral("Para Ti"), QStringLiteral("Top 10 en KAVEX"),
            QStringLiteral("Películas"), QStringLiteral("Series"), QStringLiteral("Anime")};
}

bool isCompact(qreal windowWidth) {
    return windowWidth < 720;
}

} // namespace kavex::home
