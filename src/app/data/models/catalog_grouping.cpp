#include "data/models/catalog_grouping.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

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

// Season numbers up to here have their label and title made once: a listing folds thousands of
// entries, nearly all of them with small numbers.
constexpr int kCommonSeasonNumbers = 64;

QString numberedText(QLatin1StringView prefix, int number) {
    return prefix + QString::number(number);
}

QString commonOrNumbered(const std::array<QString, kCommonSeasonNumbers + 1> &common,
                         QLatin1StringView prefix, int number) {
    if (number >= 0 && number <= kCommonSeasonNumbers)
        return common[size_t(number)];
    return numberedText(prefix, number);
}

template<size_t... Numbers>
std::array<QString, sizeof...(Numbers)> numberedTexts(QLatin1StringView prefix,
                                                      std::index_sequence<Numbers...>) {
    return {numberedText(prefix, int(Numbers))...};
}

QString seasonLabel(int number) {
    static const auto labels =
        numberedTexts(QLatin1StringView("T"), std::make_index_sequence<kCommonSeasonNumbers + 1>());
    return commonOrNumbered(labels, QLatin1StringView("T"), number);
}

QString seasonTitle(int number) {
    static const auto titles = numberedTexts(QLatin1StringView("Temporada "),
                                             std::make_index_sequence<kCommonSeasonNumbers + 1>());
    return commonOrNumbered(titles, QLatin1StringView("Temporada "), number);
}

Season numberedSeason(const MediaItem &entry, int number, bool isCurrent) {
    Season season;
    season.id = entry.id;
    season.season = entry.temporada ? *entry.temporada : seasonLabel(number);
    season.title = seasonTitle(number);
    season.episodesTotal = entry.episodesTotal;
    season.partes = entry.partes;
    season.isCurrent = isCurrent;
    return season;
}

// What `seasonEntryLess` reads of an entry, read once.
struct SeasonSortKey {
    int year = 0; // > 0 when known
    QString id;
};

SeasonSortKey seasonSortKey(const MediaItem &item) {
    return {yearNumber(item), item.id};
}

bool hasYear(const SeasonSortKey &key) {
    return key.year > 0;
}

// `seasonEntryLess` on keys.
bool keyLess(const SeasonSortKey &a, const SeasonSortKey &b) {
    if (hasYear(a) && hasYear(b) && a.year != b.year)
        return a.year < b.year;
    return a.id < b.id;
}

// (year, id) order, for entries that both have a year.
bool yearAndIdAtMost(const SeasonSortKey &a, const SeasonSortKey &b) {
    return a.year != b.year ? a.year < b.year : a.id <= b.id;
}

// A run of consecutive entries of the order being built, with the least of them in the three
// senses that decide whether an entry to place is less than none of them.
struct PlacedRun {
    std::vector<qsizetype> members; // indexes into the keys
    const QString *minId = nullptr;
    const QString *minIdWithoutYear = nullptr;
    const SeasonSortKey *minWithYear = nullptr; // by (year, id)

    void add(const SeasonSortKey &key) {
        if (!minId || key.id < *minId)
            minId = &key.id;
        if (!hasYear(key)) {
            if (!minIdWithoutYear || key.id < *minIdWithoutYear)
                minIdWithoutYear = &key.id;
        } else if (!minWithYear || !yearAndIdAtMost(*minWithYear, key)) {
            minWithYear = &key;
        }
    }

    // Whether `key` is not less than at least one member: an entry without a year compares by
    // id with everyone; one with a year by id with those without, by (year, id) with the rest.
    bool holdsAStopFor(const SeasonSortKey &key) const {
        if (!hasYear(key))
            return *minId <= key.id;
        return (minIdWithoutYear && *minIdWithoutYear <= key.id) ||
               (minWithYear && yearAndIdAtMost(*minWithYear, key));
    }
};

// The order insertion sort with `seasonEntryLess` gives, entry for entry, without its quadratic
// cost (a search can list one title thousands of times). Insertion sort puts each entry right
// behind the last entry already placed that it is not less than, or first when there is none;
// the placed entries are kept in runs of about sqrt(n) that tell at once whether they hold
// such an entry, so each placement looks at whole runs and then inside one.
std::vector<qsizetype> insertionOrder(const std::vector<SeasonSortKey> &keys) {
    const size_t runLength = std::max<size_t>(16, size_t(std::sqrt(double(keys.size()))));
    std::vector<PlacedRun> runs;
    for (size_t i = 0; i < keys.size(); ++i) {
        const SeasonSortKey &key = keys[i];
        size_t run = runs.size();
        while (run > 0 && !runs[run - 1].holdsAStopFor(key))
            --run;
        size_t at = 0;
        if (run == 0) {
            if (runs.empty())
                runs.emplace_back();
        } else {
            --run;
            const std::vector<qsizetype> &members = runs[run].members;
            at = members.size();
            while (keyLess(key, keys[size_t(members[at - 1])]))
                --at;
        }
        PlacedRun &target = runs[run];
        target.members.insert(target.members.begin() + qsizetype(at), qsizetype(i));
        target.add(key);
        if (target.members.size() > 2 * runLength) {
            PlacedRun tail;
            tail.members.assign(target.members.begin() + qsizetype(runLength),
                                target.members.end());
            PlacedRun head;
            head.members.assign(target.members.begin(),
                                target.members.begin() + qsizetype(runLength));
            for (const qsizetype member : head.members)
                head.add(keys[size_t(member)]);
            for (const qsizetype member : tail.members)
                tail.add(keys[size_t(member)]);
            runs[run] = std::move(head);
            runs.insert(runs.begin() + qsizetype(run) + 1, std::move(tail));
        }
    }
    std::vector<qsizetype> order;
    order.reserve(keys.size());
    for (const PlacedRun &run : runs)
        order.insert(order.end(), run.members.begin(), run.members.end());
    return order;
}

// A series lists a handful of seasons. Groups up to this size are put in order by plain
// insertion sort, in place, without the runs' bookkeeping.
constexpr qsizetype kPlainInsertionLimit = 16;

void insertionSortSmall(const QList<MediaItem> &items, QList<qsizetype> &positions) {
    std::array<SeasonSortKey, kPlainInsertionLimit> keys;
    const qsizetype count = positions.size();
    for (qsizetype i = 0; i < count; ++i)
        keys[size_t(i)] = seasonSortKey(items.at(positions.at(i)));
    qsizetype *order = positions.data();
    for (qsizetype i = 1; i < count; ++i) {
        SeasonSortKey key = std::move(keys[size_t(i)]);
        const qsizetype position = order[i];
        qsizetype at = i;
        for (; at > 0 && keyLess(key, keys[size_t(at - 1)]); --at) {
            keys[size_t(at)] = std::move(keys[size_t(at - 1)]);
            order[at] = order[at - 1];
        }
        keys[size_t(at)] = std::move(key);
        order[at] = position;
    }
}

// `sortSeasonEntries` over positions into `items`.
void sortSeasonPositions(const QList<MediaItem> &items, QList<qsizetype> &positions) {
    if (positions.size() <= kPlainInsertionLimit) {
        insertionSortSmall(items, positions);
        return;
    }
    std::vector<SeasonSortKey> keys;
    keys.reserve(size_t(positions.size()));
    for (const qsizetype position : std::as_const(positions))
        keys.push_back(seasonSortKey(items.at(position)));
    const std::vector<qsizetype> order = insertionOrder(keys);
    QList<qsizetype> sorted;
    sorted.reserve(positions.size());
    for (const qsizetype index : order)
        sorted.append(positions.at(index));
    positions = std::move(sorted);
}

MediaItem mergeGroup(const QList<MediaItem> &items, QList<qsizetype> group) {
    sortSeasonPositions(items, group);
    QList<Season> seasons;
    seasons.reserve(group.size());
    // The counts are the service's, anything an int holds: their sum saturates.
    qint64 episodesTotal = 0;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const MediaItem &entry = items.at(group.at(i));
        seasons.append(seasonFromEntry(entry, int(i), i == 0));
        episodesTotal += entry.episodesTotal;
    }
    MediaItem merged = items.at(group.constFirst());
    merged.episodesTotal = int(std::clamp<qint64>(episodesTotal, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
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
    QList<qsizetype> positions(entries.size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    sortSeasonPositions(entries, positions);
    QList<MediaItem> sorted;
    sorted.reserve(entries.size());
    for (const qsizetype position : std::as_const(positions))
        sorted.append(std::move(entries[position]));
    entries = std::move(sorted);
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
