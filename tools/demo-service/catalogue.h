#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavex::demo {

enum class TitleKind { Movie, Series, Anime };

// How the service resolves the stream links of a title.
enum class LinkStyle {
    Service,        // opaque links that /api/stream resolves
    TelegramOnly,   // channel message links that only the /token exchange resolves
    DirectDownload, // relative "/dl?token=" links the player uses as they are
};

enum TitleFlag : unsigned {
    Qualities = 1 << 0,           // a movie offered in several qualities
    EpisodeThumbnails = 1 << 1,   // episodes carry their own thumbnail
    PartCaptions = 1 << 2,        // a movie whose parts have captions
    LastEpisodeMissing = 1 << 3,  // the last episode of the last season cannot be resolved
    SeasonsWithoutParts = 1 << 4, // the season list omits the parts of the other seasons
    NoCaptions = 1 << 5,          // episodes come without captions
};

struct TitleData {
    const char *key;
    TitleKind kind;
    const char *title;
    int year;
    const char *rating;
    const char *genres; // comma-separated
    const char *synopsis;
    const char *episodes; // movies: number of parts; series: episodes per season, "8,8,10"
    const char *media = "clip720.mkv";
    LinkStyle links = LinkStyle::Service;
    unsigned flags = 0;
};

const QList<TitleData> &demoTitles();
const QStringList &episodeNames();
const QStringList &heroKeys(bool kids);
const QStringList &top10Keys(bool kids);

struct CatalogEntry {
    QString id; // the movie key, or the series key with "t" and the season number
    const TitleData *data = nullptr;
    int season = 0; // 1-based for series and anime, 0 for movies
    int seasonsTotal = 1;
    int year = 0;
    QStringList genres;
    QStringList partes;
    QJsonObject calidades;
    bool animated = false;

    QString typeName() const;
};

struct StreamTarget {
    enum class Route { Service, TelegramOnly, Direct, Unavailable };
    Route route = Route::Service;
    QString mediaFile;
    QString entryId;
    int number = 0; // 1-based episode or part
};

class Catalogue {
public:
    Catalogue();

    const CatalogEntry *entry(const QString &id) const;
    QList<const CatalogEntry *> seasonsOf(const CatalogEntry &entry) const;
    const StreamTarget *stream(const QString &link) const;
    // The link of a channel message, for the "/token" exchange.
    std::optional<QString> telegramLink(const QString &chat, const QString &message) const;
    // The media file behind a "/dl?token=" link of the catalogue itself.
    std::optional<QString> directDownloadFile(const QString &token) const;

    QJsonObject entryJson(const CatalogEntry &entry) const;
    QJsonArray seasonsJson(const CatalogEntry &entry) const;
    QJsonArray episodesJson(const CatalogEntry &entry) const;
    QString episodeCaption(const CatalogEntry &entry, int number) const;

    struct Page {
        QJsonArray items;
        int totalTitles = 0;
    };
    // Paging counts titles, not entries: every season entry of a title on the page is listed,
    // next to each other, so a page never splits a series.
    Page contents(const QString &type, const QString &genre, bool kids, int page, int limit) const;
    Page search(const QString &query, const QString &type, bool kids, int page, int limit) const;
    QJsonArray top10(bool kids) const;
    QJsonArray hero(bool kids) const;
    QStringList genres() const;

private:
    void addTitle(const TitleData &data);
    QString addLink(const TitleData &data, const QString &entryId, const QString &variant,
                    int number, const QString &mediaFile);
    Page pageOf(const QList<QList<qsizetype>> &titles, int page, int limit) const;
    QJsonArray firstEntries(const QStringList &keys, bool kids) const;

    QList<CatalogEntry> m_entries;
    QList<QList<qsizetype>> m_titles; // entry positions of each title, in listing order
    QHash<QString, qsizetype> m_byId;
    QHash<QString, StreamTarget> m_streams;
    QHash<QString, QString> m_telegram; // "chat/message" -> link
    QHash<QString, QString> m_direct;   // download token -> media file
};

// The kids rule the client applies: anime, or a title or genre that names animation or kids.
bool looksAnimated(const QString &type, const QString &title, const QStringList &genres);

} // namespace kavex::demo
