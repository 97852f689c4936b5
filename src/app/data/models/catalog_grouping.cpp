#include "data/models/catalog_grouping.h"

#include <QHash>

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
    const QString digits = QString::number(number);
    season.season = entry.temporada ? *entry.temporada : QLatin1Char('T') + digits;
    season.title = QLatin1String("Temporada ") + digits;
    season.episodesTotal = entry.episodesTotal;
    season.partes = entry.partes;
    season.isCurrent = isCurrent;
    return season;
}

// Insertion sort (see `sortSeasonEntries`) over positions into `items`.
void sortSeasonPositions(const QList<MediaItem> &items, QList<qsizetype> &positions) {
    for (qsizetype i = 1; i < positions.size(); ++i) {
        for (qsizetype j = i;
             j > 0 && seasonEntryLess(items.at(positions.at(j)), items.at(positions.at(j - 1)));
             --j)
            positions.swapItemsAt(j, j - 1);
    }
}

MediaItem mergeGroup(const QList<MediaItem> &items, QList<qsizetype> group) {
    sortSeasonPositions(items, group);
    QList<Season> seasons;
    seasons.reserve(group.size());
    int episodesTotal = 0;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const MediaItem &entry = items.at(group.at(i));
        seasons.append(seasonFromEntry(entry, int(i), i == 0));
        episodesTotal += entry.episodesTotal;
    }
    MediaItem merged = items.at(group.constFirst());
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

QList<MediaItem> groupSeriesAndAnime(QList<MediaItem> &&items) {
    // Groups hold positions, so each entry is copied at most once (the head of a group).
    QList<QString> keys(items.size());
    QHash<QString, QList<qsizetype>> groups;
    bool anyMerge = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isSeriesLike())
            continue;
        keys[i] = groupKey(items.at(i));
        QList<qsizetype> &group = groups[keys.at(i)];
        group.append(i);
        anyMerge = anyMerge || group.size() > 1;
    }
    if (!anyMerge)
        return std::move(items);

    QList<MediaItem> out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!items.at(i).isSeriesLike()) {
            out.append(std::move(items[i]));
            continue;
        }
        const auto group = groups.find(keys.at(i));
        if (group == groups.end())
            continue; // handled at its first entry
        if (group->size() == 1)
            out.append(std::move(items[i]));
        else
            out.append(mergeGroup(items, *group));
        groups.erase(group);
    }
    return out;
}

QList<MediaItem> groupSeriesAndAnime(const QList<MediaItem> &items) {
    return groupSeriesAndAnime(QList<MediaItem>(items));
}

} // namespace kavex
