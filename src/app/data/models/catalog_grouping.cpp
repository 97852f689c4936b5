#include "data/models/catalog_grouping.h"

#include <QHash>
#include <QSet>

namespace kavex {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString groupKey(const MediaItem &item) {
    return item.title.trimmed().toLower();
}

int yearNumber(const MediaItem &item) {
    if (!item.year)
        return 0;
    bool ok = false;
    const int year = item.year->trimmed().toInt(&ok);
    return ok ? year : 0;
}

Season numberedSeason(const MediaItem &entry, int number, bool isCurrent) {
    Season season;
    season.id = entry.id;
    season.season = entry.temporada.value_or(QStringLiteral("T%1").arg(number));
    season.title = QStringLiteral("Temporada %1").arg(number);
    season.episodesTotal = entry.episodesTotal;
    season.partes = entry.partes;
    season.isCurrent = isCurrent;
    return season;
}

MediaItem mergeGroup(QList<MediaItem> group) {
    sortSeasonEntries(group);
    QList<Season> seasons;
    seasons.reserve(group.size());
    int episodesTotal = 0;
    for (int i = 0; i < group.size(); ++i) {
        seasons.append(seasonFromEntry(group.at(i), i, i == 0));
        episodesTotal += group.at(i).episodesTotal;
    }
    MediaItem merged = group.constFirst();
    merged.episodesTotal = episodesTotal;
    merged.temporada = QStringLiteral("T1");
    merged.seasonsTotal = int(group.size());
    merged.seasons = std::move(seasons);
    return merged;
}

} // namespace

int parseSeasonNumber(const std::optional<QString> &label) {
    if (!label || label->isEmpty())
        return 1;
    const QString &text = *label;
    qsizetype start = 0;
    while (start < text.size() && !isAsciiDigit(text.at(start)))
        ++start;
    qsizetype end = start;
    while (end < text.size() && isAsciiDigit(text.at(end)))
        ++end;
    if (start == end)
        return 1;
    bool ok = false;
    const int number = QStringView(text).mid(start, end - start).toInt(&ok);
    return ok ? number : 1;
}

bool seasonEntryLess(const MediaItem &a, const MediaItem &b) {
    const int yearA = yearNumber(a);
    const int yearB = yearNumber(b);
    if (yearA > 0 && yearB > 0 && yearA != yearB)
        return yearA < yearB;
    return a.id < b.id;
}

void sortSeasonEntries(QList<MediaItem> &entries) {
    // Insertion sort: groups are a handful of seasons, and it never reads out of bounds however
    // inconsistent the comparison is.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        for (qsizetype j = i; j > 0 && seasonEntryLess(entries.at(j), entries.at(j - 1)); --j)
            entries.swapItemsAt(j, j - 1);
    }
}

Season seasonFromEntry(const MediaItem &entry, int position, bool isCurrent) {
    int number = parseSeasonNumber(entry.temporada);
    // Labels such as "T1" on every entry, or none at all, say nothing about the order.
    if (!entry.temporada || number <= 1)
        number = position + 1;
    return numberedSeason(entry, number, isCurrent);
}

Season singleSeasonOf(const MediaItem &item) {
    return numberedSeason(item, parseSeasonNumber(item.temporada), true);
}

QList<MediaItem> groupSeriesAndAnime(const QList<MediaItem> &items) {
    QHash<QString, QList<MediaItem>> groups;
    for (const MediaItem &item : items) {
        if (item.isSeriesLike())
            groups[groupKey(item)].append(item);
    }
    if (groups.isEmpty())
        return items;

    QList<MediaItem> out;
    out.reserve(items.size());
    QSet<QString> handled;
    for (const MediaItem &item : items) {
        if (!item.isSeriesLike()) {
            out.append(item);
            continue;
        }
        QString key = groupKey(item);
        if (handled.contains(key))
            continue;
        const QList<MediaItem> group = groups.value(key);
        handled.insert(std::move(key));
        if (group.size() == 1)
            out.append(item);
        else
            out.append(mergeGroup(group));
    }
    return out;
}

} // namespace kavex
