// The list transforms the client applies to whatever the service lists, on lists built from the
// fuzzer's bytes (a catalogue page of movies and season entries):
// - groupSeriesAndAnime keeps every movie in place and makes one title per series or anime at the
//   place of its first entry: one season per entry, in the order a plain insertion sort with
//   seasonEntryLess gives, the episode counts summed;
// - sortSeasonEntries gives that same order;
// - buildEpisodesSync makes one row per URL, titled by the caption learned for the URL or
//   numbered, with a thumbnail link that carries the URL unchanged.
// Nothing here times the transforms: a fuzzing run gives each input at most -timeout seconds,
// which finds an input that makes them slow.

#include "data/models/catalog_grouping.h"
#include "data/models/episode_rows.h"
#include "fuzz_check.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <limits>

using namespace kavex;
using kavex::fuzz::ByteReader;

namespace {

constexpr qsizetype kMaxEntries = 3000;

QString numberText(ByteReader &in) {
    return QString::number(in.raw<int32_t>());
}

// One entry as MediaItem::fromJson could give it, with few titles so that entries group.
MediaItem entryFrom(ByteReader &in) {
    static const QString titles[] = {
        QStringLiteral("Rutas del norte"),
        QStringLiteral(" rutas DEL norte "),
        QStringLiteral("Mareas"),
        QStringLiteral("MAREAS"),
        QStringLiteral("Ñandú"),
        QStringLiteral("ñandú\t"),
        QString(),
    };
    MediaItem item;
    const uint8_t shape = in.byte();
    static const QString types[] = {QStringLiteral("movie"), QStringLiteral("series"),
                                    QStringLiteral("anime"), QStringLiteral("series")};
    item.type = types[shape & 3];
    const int title = (shape >> 2) & 7;
    item.title = title < 7 ? titles[title] : in.text(12);
    item.id = (shape & 0x20) ? QString::number(in.below(16)) : in.text(6);
    switch (in.below(6)) {
    case 0:
        break;
    case 1:
        item.year = QString::number(1990 + in.below(40));
        break;
    case 2:
        item.year = numberText(in);
        break;
    case 3:
        item.year = in.text(8);
        break;
    case 4:
        item.year = QStringLiteral(" 2001 ");
        break;
    default:
        item.year = QStringLiteral("0");
    }
    switch (in.below(5)) {
    case 0:
        break;
    case 1:
        item.temporada = QLatin1Char('T') + QString::number(in.below(12));
        break;
    case 2:
        item.temporada = numberText(in);
        break;
    case 3:
        item.temporada = in.text(10);
        break;
    default:
        item.temporada = QStringLiteral("Temporada ") + QString::number(in.below(30));
    }
    switch (in.below(4)) {
    case 0:
        item.episodesTotal = in.below(30);
        break;
    case 1:
        item.episodesTotal = in.raw<int32_t>();
        break;
    case 2:
        item.episodesTotal = std::numeric_limits<int>::max();
        break;
    default:
        item.episodesTotal = 0;
    }
    if (in.flag()) {
        QStringList partes;
        for (int i = in.below(4); i > 0; --i)
            partes.append(in.text(16));
        item.partes = partes;
    }
    return item;
}

// The order sortSeasonEntries promises, by the definition: each entry goes right behind the last
// entry already placed that it is not less than, or first.
QList<MediaItem> insertionSorted(QList<MediaItem> entries) {
    for (qsizetype i = 1; i < entries.size(); ++i) {
        MediaItem entry = entries.at(i);
        qsizetype at = i;
        while (at > 0 && seasonEntryLess(entry, entries.at(at - 1))) {
            entries[at] = entries.at(at - 1);
            --at;
        }
        entries[at] = std::move(entry);
    }
    return entries;
}

QString groupKeyOf(const MediaItem &item) {
    return item.title.trimmed().toLower();
}

int clampedSum(const QList<MediaItem> &entries) {
    qint64 sum = 0;
    for (const MediaItem &entry : entries)
        sum += entry.episodesTotal;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QList<MediaItem> expectedGrouping(const QList<MediaItem> &items) {
    QHash<QString, QList<MediaItem>> groups;
    for (const MediaItem &item : items) {
        if (item.isSeriesLike())
            groups[groupKeyOf(item)].append(item);
    }
    QList<MediaItem> expected;
    QHash<QString, bool> placed;
    for (const MediaItem &item : items) {
        if (!item.isSeriesLike()) {
            expected.append(item);
            continue;
        }
        const QString key = groupKeyOf(item);
        if (placed.value(key))
            continue;
        placed.insert(key, true);
        const QList<MediaItem> &group = groups[key];
        if (group.size() == 1) {
            expected.append(item);
            continue;
        }
        const QList<MediaItem> sorted = insertionSorted(group);
        MediaItem merged = sorted.constFirst();
        QList<Season> seasons;
        for (qsizetype i = 0; i < sorted.size(); ++i)
            seasons.append(seasonFromEntry(sorted.at(i), int(i), i == 0));
        merged.episodesTotal = clampedSum(sorted);
        merged.temporada = QStringLiteral("T1");
        merged.seasonsTotal = int(sorted.size());
        merged.seasons = seasons;
        expected.append(merged);
    }
    return expected;
}

QString describe(const QList<MediaItem> &items) {
    QStringList lines;
    for (const MediaItem &item : items) {
        lines.append(QStringLiteral("%1 [%2] id=%3 year=%4 T=%5 eps=%6 seasons=%7")
                         .arg(item.type, item.title, item.id, item.yearText(), item.temporadaText())
                         .arg(item.episodesTotal)
                         .arg(item.seasons ? item.seasons->size() : -1));
    }
    return lines.join(u'\n');
}

void checkEpisodeRows(const QList<MediaItem> &items, bool isSeries) {
    // The entries' parts and ids are the URLs; their titles, the captions learned earlier.
    QStringList urls;
    EpisodeCaptions captions;
    for (const MediaItem &item : items) {
        urls.append(item.partesList());
        urls.append(item.id);
        Episode learned;
        learned.rawUrl = item.id;
        learned.caption = item.title;
        rememberEpisodeCaption(captions, learned);
    }
    const QString base = QStringLiteral("https://svc.example");
    const QList<Episode> rows = buildEpisodesSync(urls, isSeries, captions, base);
    KAVEX_FUZZ_CHECK(rows.size() == urls.size());
    const QString thumbPrefix = base + QStringLiteral("/thumb?url=");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Episode &row = rows.at(i);
        const QString &url = urls.at(i);
        KAVEX_FUZZ_CHECK(row.index == i && row.rawUrl == url);
        const QString caption = captions.value(episodeCaptionKey(url));
        const QString numbered =
            (isSeries ? QStringLiteral("Episodio %1") : QStringLiteral("Parte %1")).arg(i + 1);
        KAVEX_FUZZ_CHECK(row.title == (caption.isEmpty() ? numbered : caption), row.title);
        const QString thumbnail = row.thumbnail.value_or(QString());
        KAVEX_FUZZ_CHECK(thumbnail.startsWith(thumbPrefix), thumbnail);
        const QString encoded = thumbnail.mid(thumbPrefix.size());
        const bool urlSafe = std::all_of(encoded.cbegin(), encoded.cend(), [](QChar c) {
            return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                   (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'=';
        });
        KAVEX_FUZZ_CHECK(urlSafe, thumbnail);
        KAVEX_FUZZ_CHECK(QByteArray::fromBase64(encoded.toLatin1(),
                                                QByteArray::Base64UrlEncoding) == url.toUtf8(),
                         thumbnail);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteReader in(data, size);
    const bool isSeries = in.flag();
    QList<MediaItem> items;
    while (!in.atEnd() && items.size() < kMaxEntries)
        items.append(entryFrom(in));

    const QList<MediaItem> grouped = groupSeriesAndAnime(items);
    KAVEX_FUZZ_CHECK(grouped == groupSeriesAndAnime(QList<MediaItem>(items)));
    const QList<MediaItem> expected = expectedGrouping(items);
    KAVEX_FUZZ_CHECK(
        grouped == expected,
        QStringLiteral("got:\n%1\nexpected:\n%2").arg(describe(grouped), describe(expected)));

    QList<MediaItem> sorted = items;
    sortSeasonEntries(sorted);
    KAVEX_FUZZ_CHECK(sorted == insertionSorted(items), describe(sorted));

    for (const MediaItem &item : std::as_const(items)) {
        const int number = parseSeasonNumber(item.temporada);
        KAVEX_FUZZ_CHECK(number >= 0);
        const Season single = singleSeasonOf(item);
        KAVEX_FUZZ_CHECK(single.isCurrent && single.id == item.id);
        KAVEX_FUZZ_CHECK(single.season == item.temporada.value_or(
                                              QString(QLatin1Char('T') + QString::number(number))));
    }

    checkEpisodeRows(items, isSeries);
    return 0;
}
