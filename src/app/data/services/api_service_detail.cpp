// Title detail, seasons and episodes: catalog requests (common headers, plain JSON).

#include "data/models/catalog_grouping.h"
#include "data/services/api_service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kavex {

namespace {

bool titlesMatch(const QString &candidate, const QString &title) {
    const QString a = candidate.toLower();
    const QString b = title.toLower();
    return a.trimmed() == b.trimmed() || a.contains(b) || b.contains(a);
}

} // namespace

QCoro::Task<std::optional<MediaItem>> ApiService::getDetail(QString id) {
    auto fetch = _getCatalogTitles(ApiConstants::detailEndpoint(id));
    const std::optional<CatalogTitles> body = co_await fetch;
    if (!body || !body->json.isObject())
        co_return std::nullopt;
    MediaItem item = MediaItem::fromJson(body->json.toObject());
    if (item.calidades)
        item.calidadesOrder = body->qualityOrders.value(u'/' + kMediaQualitiesKey);
    item.imageUrl = m_constants.resolveImageUrl(item.imageUrl.value_or(QString()));
    item.bannerUrl = m_constants.resolveImageUrl(item.bannerUrl.value_or(QString()));
    co_return item;
}

QCoro::Task<QList<Season>> ApiService::getSeasons(MediaItem item) {
    if (!item.isSeriesLike())
        co_return {};
    if (item.seasons && !item.seasons->isEmpty())
        co_return *item.seasons;

    auto fetch = _getCatalogJson(ApiConstants::seasonsEndpoint(item.id));
    if (const std::optional<QJsonValue> json = co_await fetch; json && json->isObject()) {
        const QList<Season> seasons =
            Season::listFromJson(json->toObject().value(QStringLiteral("seasons")).toArray());
        if (!seasons.isEmpty())
            co_return seasons;
    }

    // Without a season list, the title's other season entries are found by searching its title.
    auto found = search(item.title);
    const QList<MediaItem> results = co_await found;
    QList<MediaItem> entries;
    for (const MediaItem &result : results) {
        if (result.isSeriesLike() && titlesMatch(result.title, item.title))
            entries.append(result);
    }
    if (entries.size() >= 2) {
        sortSeasonEntries(entries);
        QList<Season> seasons;
        for (int i = 0; i < entries.size(); ++i)
            seasons.append(seasonFromEntry(entries[i], i, i == 0 || entries[i].id == item.id));
        co_return seasons;
    }

    co_return QList<Season>{singleSeasonOf(item)};
}

QCoro::Task<QList<Episode>> ApiService::getEpisodes(QString id) {
    auto fetch = _getCatalogJson(ApiConstants::episodesEndpoint(id));
    const std::optional<QJsonValue> json = co_await fetch;
    if (!json || !json->isObject())
        co_return {};
    const QJsonValue list = json->toObject().value(QStringLiteral("episodes"));
    if (!list.isUndefined() && !list.isArray())
        co_return {};

    QList<Episode> episodes;
    const QJsonArray array = list.toArray();
    for (int i = 0; i < array.size(); ++i) {
        // Captions already learnt stay even when a later element fails the list.
        if (!array[i].isObject())
            co_return {};
        Episode episode = Episode::fromJson(array[i].toObject(), i + 1);
        rememberEpisodeCaption(_episodeCaptions, episode);
        episode.thumbnail = m_constants.resolveImageUrl(episode.thumbnail.value_or(QString()));
        episodes.append(std::move(episode));
    }
    co_return episodes;
}

QList<Episode> ApiService::buildEpisodesSync(const QStringList &urls, bool isSeries) const {
    return kavex::buildEpisodesSync(urls, isSeries, _episodeCaptions, m_constants.baseUrl());
}

} // namespace kavex
