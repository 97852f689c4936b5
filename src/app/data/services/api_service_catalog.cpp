// Catalog listings: contents by type, top 10, hero items, genres and search. Guests use them
// too, so they send the common headers alone and read plain JSON.

#include "data/models/catalog_grouping.h"
#include "data/models/json_key_order.h"
#include "data/services/api_service.h"
#include "data/services/catalog_titles.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kavex {

namespace {

bool isSeriesType(const QString &type) {
    return type == u"series" || type == u"anime";
}

} // namespace

const QStringList &ApiService::builtInGenres() {
    static const QStringList genres{
        QStringLiteral("Acción"),          QStringLiteral("Animación"), QStringLiteral("Aventura"),
        QStringLiteral("Ciencia ficción"), QStringLiteral("Comedia"),   QStringLiteral("Crimen"),
        QStringLiteral("Documental"),      QStringLiteral("Drama"),     QStringLiteral("Familia"),
        QStringLiteral("Fantasía"),        QStringLiteral("Historia"),  QStringLiteral("Misterio"),
        QStringLiteral("Música"),          QStringLiteral("Romance"),   QStringLiteral("Suspense"),
        QStringLiteral("Terror"),
    };
    return genres;
}

QCoro::Task<std::optional<QJsonValue>> ApiService::_getCatalogJson(QString pathAndQuery) {
    auto request = _send(HttpMethod::Get, std::move(pathAndQuery), _getHeaders());
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return std::nullopt;
    co_return decodeJsonBody(response.body, JsonDecoding::Plain);
}

QCoro::Task<std::optional<ApiService::CatalogTitles>>
ApiService::_getCatalogTitles(QString pathAndQuery) {
    auto request = _send(HttpMethod::Get, std::move(pathAndQuery), _getHeaders());
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return std::nullopt;
    std::optional<QJsonValue> json = decodeJsonBody(response.body, JsonDecoding::Plain);
    if (!json)
        co_return std::nullopt;
    co_return CatalogTitles{std::move(*json),
                            jsonObjectKeyOrders(response.body, kMediaQualitiesKey)};
}

QCoro::Task<QList<MediaItem>> ApiService::_getCatalogList(QString pathAndQuery,
                                                          MediaListWrapper wrapper) {
    auto request = _send(HttpMethod::Get, std::move(pathAndQuery), _getHeaders());
    const ServiceResponse response = co_await request;
    if (!response.isOk())
        co_return {};
    co_return _readMediaItems(response.body, wrapper);
}

QList<MediaItem> ApiService::_readMediaItems(const QByteArray &body,
                                             MediaListWrapper wrapper) const {
    QList<MediaItem> items = readCatalogTitles(body, wrapper);
    for (MediaItem &item : items) {
        item.imageUrl = m_constants.resolveImageUrl(item.imageUrl.value_or(QString()));
        item.bannerUrl = m_constants.resolveImageUrl(item.bannerUrl.value_or(QString()));
    }
    return items;
}

QCoro::Task<QList<MediaItem>> ApiService::getContents(QString type, int limit, int page,
                                                      QString genre, bool isKids) {
    QString path = ApiConstants::contentsEndpoint() + QStringLiteral("?type=") +
                   ApiConstants::queryComponent(type) + QStringLiteral("&limit=") +
                   QString::number(limit) + QStringLiteral("&page=") + QString::number(page);
    if (!genre.isEmpty())
        path += QStringLiteral("&genre=") + ApiConstants::queryComponent(genre);
    if (isKids)
        path += QStringLiteral("&kids=true");

    // Either {"items": [...]} or a bare list.
    auto fetch = _getCatalogList(std::move(path), MediaListWrapper::ItemsOrList);
    QList<MediaItem> items = co_await fetch;
    co_return isSeriesType(type) ? groupSeriesAndAnime(std::move(items)) : items;
}

QCoro::Task<QList<MediaItem>> ApiService::getTop10Items(bool isKids) {
    const QString path =
        ApiConstants::top10Endpoint() + (isKids ? QStringLiteral("?kids=true") : QString());
    auto fetch = _getCatalogList(path, MediaListWrapper::List);
    const QList<MediaItem> items = co_await fetch;
    co_return items;
}

QCoro::Task<QList<MediaItem>> ApiService::getHeroItems(bool isKids) {
    const QString path =
        ApiConstants::heroEndpoint() + (isKids ? QStringLiteral("?kids=true") : QString());
    auto fetch = _getCatalogList(path, MediaListWrapper::List);
    const QList<MediaItem> items = co_await fetch;
    co_return items;
}

QCoro::Task<QStringList> ApiService::getGenres() {
    auto fetch = _getCatalogJson(ApiConstants::genresEndpoint());
    const std::optional<QJsonValue> json = co_await fetch;
    if (!json || !json->isObject())
        co_return builtInGenres();
    const QJsonValue genres = json->toObject().value(QStringLiteral("genres"));
    if (!genres.isArray())
        co_return builtInGenres();
    QStringList names;
    for (const QJsonValue &genre : genres.toArray()) {
        if (!genre.isString())
            co_return builtInGenres();
        names.append(genre.toString());
    }
    co_return names;
}

QCoro::Task<QList<MediaItem>> ApiService::search(QString query, QString type, bool isKids) {
    if (query.trimmed().isEmpty())
        co_return {};
    // The words go out exactly as typed; only the empty check ignores surrounding spaces.
    QString path = ApiConstants::searchEndpoint() + QStringLiteral("?q=") +
                   ApiConstants::queryComponent(query) + QStringLiteral("&page=1");
    if (!type.isEmpty())
        path += QStringLiteral("&type=") + ApiConstants::queryComponent(type);
    if (isKids)
        path += QStringLiteral("&kids=true");

    auto fetch = _getCatalogList(std::move(path), MediaListWrapper::Results);
    QList<MediaItem> items = co_await fetch;
    co_return groupSeriesAndAnime(std::move(items));
}

} // namespace kavex
