/*
 * Builds the demo catalogue in memory from the demoTitles() table and answers listings, searches
 * and link lookups from it. The constructor runs each title through addTitle(), which makes one
 * entry for a movie or one for each season, registers the links through addLink() and groups the
 * entry positions by title in m_titles. contents() and search() filter those groups and pageOf()
 * turns a slice of them into JSON. stream(), telegramLink() and directDownloadFile() resolve the
 * links that addLink() recorded, so they know only what was registered during construction.
 */
#include "catalogue.h"

#include "http_helpers.h"

#include <QSet>
#include <algorithm>

namespace kavex::demo {

namespace {

// Channel and message numbers behind the titles that are only reachable as channel posts.
const QString kTelegramChat = QStringLiteral("1987650019");
const QString kTelegramHost = QStringLiteral("https://t.me/c/");

QStringList splitGenres(const char *text) {
    QStringList genres;
    for (const QString &piece : QString::fromUtf8(text).split(u','))
        genres.append(piece.trimmed());
    return genres;
}

// One number for each season: "10, 8" means two seasons of 10 and 8 episodes. A piece that is not
// a number counts as 0 and gives a season without episodes.
QList<int> episodeCounts(const char *text) {
    QList<int> counts;
    for (const QString &piece : QString::fromLatin1(text).split(u','))
        counts.append(piece.trimmed().toInt());
    return counts;
}

// Matches fragments, so singular and plural both work. The order decides mixed input: "anime
// series" is taken as series. Text that is not recognised gives an empty string, which callers
// treat as no type filter.
QString typeFilterName(const QString &type) {
    const QString folded = foldForSearch(type);
    if (folded.contains(QStringLiteral("serie")))
        return QStringLiteral("series");
    if (folded.contains(QStringLiteral("anime")))
        return QStringLiteral("anime");
    if (folded.contains(QStringLiteral("movie")) || folded.contains(QStringLiteral("pelicula")))
        return QStringLiteral("movie");
    return {};
}

} // namespace

// Decides which entries survive the kids filter. An anime always counts; otherwise a fragment has
// to occur in the title or a genre. Only case is folded here, and "animac" stops before the
// accent, so it matches "Animación".
bool looksAnimated(const QString &type, const QString &title, const QStringList &genres) {
    if (type == QStringLiteral("anime"))
        return true;
    static const QStringList fragments = {"animac", "infantil", "cartoon", "anime", "kids"};
    QStringList texts = {title.toLower()};
    for (const QString &genre : genres)
        texts.append(genre.toLower());
    for (const QString &fragment : fragments) {
        for (const QString &text : texts) {
            if (text.contains(fragment))
                return true;
        }
    }
    return false;
}

// These strings must stay equal to the ones typeFilterName() returns, because the filters compare
// the two directly.
QString CatalogEntry::typeName() const {
    switch (data->kind) {
    case TitleKind::Movie:
        return QStringLiteral("movie");
    case TitleKind::Series:
        return QStringLiteral("series");
    case TitleKind::Anime:
        return QStringLiteral("anime");
    }
    return QStringLiteral("movie");
}

// The order of demoTitles() becomes the listing order and also decides the message numbers that
// addLink() hands out.
Catalogue::Catalogue() {
    for (const TitleData &data : demoTitles())
        addTitle(data);
}

// Creates the link in the title's style and records where it leads. The number starts at 1, and
// the variant appears only in Service links.
QString Catalogue::addLink(const TitleData &data, const QString &entryId, const QString &variant,
                           int number, const QString &mediaFile) {
    StreamTarget target;
    target.mediaFile = mediaFile;
    target.entryId = entryId;
    target.number = number;
    QString link;
    switch (data.links) {
    case LinkStyle::Service:
        // Entry "abc" with variant "1080p" and number 2 gives kavex:stream/abc/1080p/2; without a
        // variant it is kavex:stream/abc/2.
        link = QStringLiteral("kavex:stream/%1/%2%3")
                   .arg(entryId, variant.isEmpty() ? QString() : variant + u'/')
                   .arg(number);
        target.route = StreamTarget::Route::Service;
        break;
    case LinkStyle::TelegramOnly: {
        // The hash grows by one with each link, so the messages are numbered 201, 202 and so on.
        const QString message = QString::number(200 + m_telegram.size() + 1);
        link = kTelegramHost + kTelegramChat + u'/' + message;
        // Keyed by channel and message without the host, the form that telegramLink() puts
        // together.
        m_telegram.insert(kTelegramChat + u'/' + message, link);
        target.route = StreamTarget::Route::TelegramOnly;
        break;
    }
    case LinkStyle::DirectDownload: {
        const QString token = QStringLiteral("demo-%1-%2").arg(entryId).arg(number);
        link = QStringLiteral("/dl?token=") + token;
        m_direct.insert(token, mediaFile);
        target.route = StreamTarget::Route::Direct;
        break;
    }
    }
    // Stored last, once the switch has settled both the link text and the route.
    m_streams.insert(link, target);
    return link;
}

void Catalogue::addTitle(const TitleData &data) {
    const QString key = QString::fromLatin1(data.key);
    const QString media = QString::fromLatin1(data.media);
    const QStringList genres = splitGenres(data.genres);
    QList<qsizetype> positions;

    auto baseEntry = [&](const QString &id) {
        CatalogEntry entry;
        entry.id = id;
        // Only a pointer is kept, so the demoTitles() data must outlive the catalogue. seasonsOf()
        // also relies on this address to tell which entries belong together.
        entry.data = &data;
        entry.year = data.year;
        entry.genres = genres;
        return entry;
    };

    if (data.kind == TitleKind::Movie) {
        CatalogEntry entry = baseEntry(key);
        // For a movie the episodes text holds a single number, the count of parts.
        const int parts = QString::fromLatin1(data.episodes).toInt();
        if (data.flags & Qualities) {
            // The first quality is the default one, and the movie's own parts are its links.
            // JSON objects are written with their keys in byte order, so the labels are chosen
            // to sort in the order they are offered: 1080p, 720p, SD.
            const QList<std::pair<QString, QString>> qualities = {
                {QStringLiteral("1080p"), QStringLiteral("clip1080.mp4")},
                {QStringLiteral("720p"), QStringLiteral("clip720.mkv")},
            };
            for (const auto &[label, file] : qualities) {
                QJsonArray links;
                for (int n = 1; n <= parts; ++n)
                    links.append(addLink(data, key, label, n, file));
                entry.calidades.insert(label, QJsonObject{{"partes", links}});
                if (entry.partes.isEmpty()) {
                    for (const auto &link : links)
                        entry.partes.append(link.toString());
                }
            }
            // A quality announced before its files are ready.
            entry.calidades.insert(QStringLiteral("SD"), QJsonObject{{"partes", QJsonArray()}});
        } else {
            for (int n = 1; n <= parts; ++n)
                entry.partes.append(addLink(data, key, {}, n, media));
        }
        // Needs entry.data to be set, since typeName() reads the kind from it.
        entry.animated = looksAnimated(entry.typeName(), QString::fromUtf8(data.title), genres);
        // The size before the append is the index the entry is about to get, so this must come
        // before the append. Indexes stay valid when m_entries reallocates while growing; pointers
        // would not.
        positions.append(m_entries.size());
        m_byId.insert(entry.id, m_entries.size());
        m_entries.append(entry);
    } else {
        const QList<int> counts = episodeCounts(data.episodes);
        for (int season = 1; season <= counts.size(); ++season) {
            // Key "abc" gives "abct1", "abct2" and so on; firstEntries() depends on the "t1"
            // ending to find a first season.
            CatalogEntry entry = baseEntry(key + u't' + QString::number(season));
            entry.season = season;
            entry.seasonsTotal = int(counts.size());
            // Assumes one season a year: a title from 2019 has its third season in 2021.
            entry.year = data.year + season - 1;
            const int episodes = counts.at(season - 1);
            for (int n = 1; n <= episodes; ++n) {
                const QString link = addLink(data, entry.id, {}, n, media);
                const bool missing =
                    (data.flags & LastEpisodeMissing) && season == counts.size() && n == episodes;
                // addLink() has just registered this link, so the lookup finds it and only the
                // route changes. The link is still added to partes, so the episode is listed and
                // counted although it cannot be played.
                if (missing)
                    m_streams[link].route = StreamTarget::Route::Unavailable;
                entry.partes.append(link);
            }
            entry.animated = looksAnimated(entry.typeName(), QString::fromUtf8(data.title), genres);
            positions.append(m_entries.size());
            m_byId.insert(entry.id, m_entries.size());
            m_entries.append(entry);
        }
    }
    // No group is ever empty: a movie adds one position, and splitting the episode counts yields
    // at least one season. The filters rely on this when they call positions.first().
    m_titles.append(positions);
}

// Returns null for an unknown id. The pointer refers into m_entries and would not survive an
// append to it.
const CatalogEntry *Catalogue::entry(const QString &id) const {
    const auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? nullptr : &m_entries.at(*it);
}

// Includes the entry itself and keeps ascending season order, because addTitle() appended the
// seasons that way.
QList<const CatalogEntry *> Catalogue::seasonsOf(const CatalogEntry &entry) const {
    QList<const CatalogEntry *> seasons;
    for (const auto &other : m_entries) {
        if (other.data == entry.data)
            seasons.append(&other);
    }
    return seasons;
}

const StreamTarget *Catalogue::stream(const QString &link) const {
    const auto it = m_streams.constFind(link.trimmed());
    return it == m_streams.cend() ? nullptr : &*it;
}

// Accepts the channel id with or without its prefix: "-1001987650019", "-1987650019" and
// "1987650019" all lead to the same key. "-100" has to be tested first, since the plain minus
// branch would also match and leave the "100" in place.
std::optional<QString> Catalogue::telegramLink(const QString &chat, const QString &message) const {
    QString channel = chat.trimmed();
    if (channel.startsWith(QStringLiteral("-100")))
        channel = channel.mid(4);
    else if (channel.startsWith(u'-'))
        channel = channel.mid(1);
    const auto it = m_telegram.constFind(channel + u'/' + message.trimmed());
    if (it == m_telegram.cend())
        return std::nullopt;
    return *it;
}

std::optional<QString> Catalogue::directDownloadFile(const QString &token) const {
    const auto it = m_direct.constFind(token);
    if (it == m_direct.cend())
        return std::nullopt;
    return *it;
}

// Shared by listings and the detail route, so both describe an entry alike. The season and quality
// fields are left out when they do not apply, rather than sent empty.
QJsonObject Catalogue::entryJson(const CatalogEntry &entry) const {
    QJsonObject json{
        {"_id", entry.id},
        {"title", QString::fromUtf8(entry.data->title)},
        {"year", entry.year},
        {"rating", QString::fromLatin1(entry.data->rating)},
        {"synopsis", QString::fromUtf8(entry.data->synopsis)},
        {"genres", QJsonArray::fromStringList(entry.genres)},
        {"type", entry.typeName()},
        {"image_url", QStringLiteral("/images/poster/%1.jpg").arg(entry.id)},
        {"banner_url", QStringLiteral("/images/banner/%1.jpg").arg(entry.id)},
        {"episodesTotal", int(entry.partes.size())},
        {"partes", QJsonArray::fromStringList(entry.partes)},
    };
    if (entry.season > 0) {
        json.insert("temporada", QStringLiteral("T%1").arg(entry.season));
        json.insert("seasons_total", entry.seasonsTotal);
    }
    if (!entry.calidades.isEmpty())
        json.insert("calidades", entry.calidades);
    return json;
}

QJsonArray Catalogue::seasonsJson(const CatalogEntry &entry) const {
    QJsonArray seasons;
    if (entry.season == 0)
        return seasons;
    for (const CatalogEntry *season : seasonsOf(entry)) {
        const bool current = season->id == entry.id;
        QJsonObject json{
            {"id", season->id},
            {"season", QStringLiteral("T%1").arg(season->season)},
            {"title", QStringLiteral("Temporada %1").arg(season->season)},
            {"episodesTotal", int(season->partes.size())},
            {"is_current", current},
        };
        // With SeasonsWithoutParts only the requested season lists its links; the others still
        // report episodesTotal. The parentheses are needed because ! binds tighter than &.
        if (current || !(entry.data->flags & SeasonsWithoutParts))
            json.insert("partes", QJsonArray::fromStringList(season->partes));
        seasons.append(json);
    }
    return seasons;
}

// Picks a name by calculation rather than at random. With an offset of 5, episode 3 of season 2
// takes index 5 + 22 + 2 = 29, wrapped to the length of the name list, which must not be empty.
// Neighbouring episodes get neighbouring names.
QString Catalogue::episodeCaption(const CatalogEntry &entry, int number) const {
    const QStringList &names = episodeNames();
    const int offset = int(stableHash(entry.data->key) % 97);
    const QString name = names.at((offset + entry.season * 11 + number - 1) % names.size());
    if (entry.season == 0)
        return QStringLiteral("Parte %1: %2").arg(number).arg(name);
    return QStringLiteral("Episodio %1: %2").arg(number).arg(name);
}

QJsonArray Catalogue::episodesJson(const CatalogEntry &entry) const {
    QJsonArray episodes;
    // Movies have no episode list, except those whose parts carry captions.
    if (entry.season == 0 && !(entry.data->flags & PartCaptions))
        return episodes;
    const bool anime = entry.data->kind == TitleKind::Anime;
    // Numbers start at 1 as they do in the links, hence the n - 1 when reading partes.
    for (int n = 1; n <= entry.partes.size(); ++n) {
        QJsonObject json{
            {"index", n},
            {"raw_url", entry.partes.at(n - 1)},
        };
        if (entry.season == 0) {
            json.insert("title", QStringLiteral("Parte %1").arg(n));
            // Made-up lengths that grow with the number: part 1 lasts 43 minutes, part 2 lasts 46.
            json.insert("duration", QStringLiteral("%1 min").arg(40 + n * 3));
        } else {
            json.insert("title", entry.data->flags & NoCaptions
                                     ? QStringLiteral("Programa %1").arg(n)
                                     : QStringLiteral("Episodio %1").arg(n));
            // Varies between 42 and 54 minutes: episode 1 gives 42 + 7 = 49 and episode 2 gives 42
            // + 14 % 13 = 43.
            json.insert("duration", anime ? QStringLiteral("24 min")
                                          : QStringLiteral("%1 min").arg(42 + (n * 7) % 13));
        }
        if (!(entry.data->flags & NoCaptions))
            json.insert("caption", episodeCaption(entry, n));
        if (entry.data->flags & EpisodeThumbnails)
            json.insert("thumbnail",
                        QStringLiteral("/images/episode/%1/%2.jpg").arg(entry.id).arg(n));
        episodes.append(json);
    }
    return episodes;
}

// Slices by title and then adds all entries of each one, so the seasons of a series never split
// across pages. Page 2 with limit 20 covers titles 20 to 39, counted from 0. A page past the end
// has no items but still reports the full total.
Catalogue::Page Catalogue::pageOf(const QList<QList<qsizetype>> &titles, int page,
                                  int limit) const {
    Page result;
    result.totalTitles = int(titles.size());
    // Widened before multiplying so that a high page number cannot overflow an int; values below 1
    // are treated as 1.
    const qsizetype first = qsizetype(qMax(1, page) - 1) * qMax(1, limit);
    for (qsizetype i = first; i < titles.size() && i < first + qMax(1, limit); ++i) {
        for (const qsizetype position : titles.at(i))
            result.items.append(entryJson(m_entries.at(position)));
    }
    return result;
}

Catalogue::Page Catalogue::contents(const QString &type, const QString &genre, bool kids, int page,
                                    int limit) const {
    const QString wantedType = typeFilterName(type);
    const QString wantedGenre = foldForSearch(genre);
    QList<QList<qsizetype>> titles;
    for (const auto &positions : m_titles) {
        // The first entry can speak for the whole title, because type, genres and the animated
        // flag come from the same data for every season.
        const CatalogEntry &first = m_entries.at(positions.first());
        if (!wantedType.isEmpty() && first.typeName() != wantedType)
            continue;
        if (kids && !first.animated)
            continue;
        // The genre has to match in full after folding, unlike a search, which accepts part of a
        // title.
        if (!wantedGenre.isEmpty() &&
            std::none_of(first.genres.cbegin(), first.genres.cend(),
                         [&](const QString &g) { return foldForSearch(g) == wantedGenre; }))
            continue;
        titles.append(positions);
    }
    return pageOf(titles, page, limit);
}

Catalogue::Page Catalogue::search(const QString &query, const QString &type, bool kids, int page,
                                  int limit) const {
    const QString wanted = foldForSearch(query);
    const QString wantedType = typeFilterName(type);
    QList<QList<qsizetype>> titles;
    // An empty string is contained in every title, so without this a blank query would return the
    // whole catalogue.
    if (wanted.isEmpty())
        return {};
    for (const auto &positions : m_titles) {
        const CatalogEntry &first = m_entries.at(positions.first());
        if (!wantedType.isEmpty() && first.typeName() != wantedType)
            continue;
        if (kids && !first.animated)
            continue;
        if (!foldForSearch(QString::fromUtf8(first.data->title)).contains(wanted))
            continue;
        titles.append(positions);
    }
    return pageOf(titles, page, limit);
}

// The keys name titles, not entries: a movie is found under the key itself, a series through its
// first season. Keys that match nothing or fail the kids filter are skipped, so the result can be
// shorter than the list.
QJsonArray Catalogue::firstEntries(const QStringList &keys, bool kids) const {
    QJsonArray items;
    for (const QString &key : keys) {
        const CatalogEntry *found = entry(key);
        if (!found)
            found = entry(key + QStringLiteral("t1"));
        if (found && (!kids || found->animated))
            items.append(entryJson(*found));
    }
    return items;
}

QJsonArray Catalogue::top10(bool kids) const {
    QJsonArray items = firstEntries(top10Keys(kids), kids);
    // Ranks are given after the filtering, so they run from 1 without gaps. toObject() returns a
    // copy, which is why the item has to be put back.
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        item.insert("rank", int(i + 1));
        items.replace(i, item);
    }
    return items;
}

QJsonArray Catalogue::hero(bool kids) const {
    return firstEntries(heroKeys(kids), kids);
}

QStringList Catalogue::genres() const {
    QSet<QString> seen;
    QStringList genres;
    for (const auto &entry : m_entries) {
        for (const QString &genre : entry.genres) {
            if (!seen.contains(genre)) {
                seen.insert(genre);
                genres.append(genre);
            }
        }
    }
    // Sorts by the folded form that contents() also compares, so a name from this list can be
    // passed back as its genre filter.
    std::sort(genres.begin(), genres.end(), [](const QString &a, const QString &b) {
        return foldForSearch(a) < foldForSearch(b);
    });
    return genres;
}

} // namespace kavex::demo
