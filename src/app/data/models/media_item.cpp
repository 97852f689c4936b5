#include "data/models/media_item.h"

#include "data/models/json_fields.h"

#include <QJsonArray>

namespace kavex {

namespace {

std::optional<QString> firstText(const QJsonObject &json, QLatin1String key,
                                 QLatin1String fallbackKey) {
    if (auto text = jsonText(json.value(key)))
        return text;
    return jsonText(json.value(fallbackKey));
}

QStringList readGenres(const QJsonObject &json) {
    const QJsonValue list = json.value(QLatin1String("genres"));
    if (list.isArray())
        return jsonTextList(list.toArray());
    const QJsonValue joined = json.value(QLatin1String("genre"));
    if (!joined.isString())
        return {};
    // "Acción, Drama" -> two names; empty pieces are kept as the service wrote them.
    QStringList genres = joined.toString().split(u',');
    for (QString &genre : genres)
        genre = genre.trimmed();
    return genres;
}

} // namespace

QString normalizeMediaType(const QString &rawType) {
    const QString lower = rawType.toLower();
    if (lower.contains(QLatin1String("serie")))
        return QStringLiteral("series");
    if (lower.contains(QLatin1String("anime")))
        return QStringLiteral("anime");
    return QStringLiteral("movie");
}

MediaItem MediaItem::fromJson(const QJsonObject &json) {
    MediaItem item;
    item.id = firstText(json, QLatin1String("_id"), QLatin1String("id")).value_or(QString());
    if (auto title = jsonText(json.value(QLatin1String("title"))))
        item.title = *title;
    item.year = jsonText(json.value(QLatin1String("year")));
    item.rating = jsonText(json.value(QLatin1String("rating")));
    item.synopsis = jsonText(json.value(QLatin1String("synopsis")));
    item.genres = readGenres(json);
    if (auto type = jsonText(json.value(QLatin1String("type"))))
        item.type = normalizeMediaType(*type);
    item.imageUrl = firstText(json, QLatin1String("image_url"), QLatin1String("poster"));
    item.bannerUrl = jsonText(json.value(QLatin1String("banner_url")));

    const QJsonValue partes = json.value(QLatin1String("partes"));
    if (partes.isArray())
        item.partes = jsonTextList(partes.toArray());
    if (auto total = jsonInt(json.value(QLatin1String("episodesTotal"))))
        item.episodesTotal = *total;
    else if (item.partes)
        item.episodesTotal = int(item.partes->size());

    item.temporada = firstText(json, QLatin1String("temporada"), QLatin1String("season"));

    const QJsonValue seasons = json.value(QLatin1String("seasons"));
    if (seasons.isArray()) {
        const QJsonArray array = seasons.toArray();
        QList<Season> read;
        read.reserve(array.size());
        for (const QJsonValue element : array) {
            if (element.isObject())
                read.append(Season::fromJson(element.toObject()));
        }
        item.seasons = std::move(read);
    }
    if (auto total = jsonInt(json.value(QLatin1String("seasonsTotal"))))
        item.seasonsTotal = *total;
    else if (auto altTotal = jsonInt(json.value(QLatin1String("seasons_total"))))
        item.seasonsTotal = *altTotal;
    else if (item.seasons && !item.seasons->isEmpty())
        item.seasonsTotal = int(item.seasons->size());

    const QJsonValue calidades = json.value(QLatin1String("calidades"));
    if (calidades.isObject())
        item.calidades = calidades.toObject();
    return item;
}

QJsonObject MediaItem::toJson() const {
    QJsonObject json;
    json.insert(QLatin1String("_id"), id);
    json.insert(QLatin1String("title"), title);
    json.insert(QLatin1String("year"), jsonNullable(year));
    json.insert(QLatin1String("rating"), jsonNullable(rating));
    json.insert(QLatin1String("synopsis"), jsonNullable(synopsis));
    json.insert(QLatin1String("genres"), QJsonArray::fromStringList(genres));
    json.insert(QLatin1String("type"), type);
    json.insert(QLatin1String("image_url"), jsonNullable(imageUrl));
    json.insert(QLatin1String("banner_url"), jsonNullable(bannerUrl));
    json.insert(QLatin1String("episodesTotal"), episodesTotal);
    json.insert(QLatin1String("partes"), jsonNullable(partes));
    json.insert(QLatin1String("temporada"), jsonNullable(temporada));
    json.insert(QLatin1String("seasonsTotal"), seasonsTotal);
    if (seasons) {
        QJsonArray array;
        for (const Season &season : *seasons)
            array.append(season.toJson());
        json.insert(QLatin1String("seasons"), array);
    } else {
        json.insert(QLatin1String("seasons"), QJsonValue::Null);
    }
    json.insert(QLatin1String("calidades"),
                calidades ? QJsonValue(*calidades) : QJsonValue(QJsonValue::Null));
    return json;
}

bool MediaItem::isAnimated() const {
    if (type == QLatin1String("anime"))
        return true;
    static constexpr QLatin1String fragments[] = {
        QLatin1String("animac"), QLatin1String("infantil"), QLatin1String("cartoon"),
        QLatin1String("anime"), QLatin1String("kids")};
    const auto looksAnimated = [](const QString &text) {
        const QString lower = text.toLower();
        for (const QLatin1String fragment : fragments) {
            if (lower.contains(fragment))
                return true;
        }
        return false;
    };
    if (looksAnimated(title))
        return true;
    for (const QString &genre : genres) {
        if (looksAnimated(genre))
            return true;
    }
    return false;
}

bool MediaItem::isSeriesLike() const {
    return type == QLatin1String("series") || type == QLatin1String("anime");
}

QVariantList MediaItem::seasonsVariant() const {
    QVariantList list;
    if (seasons) {
        list.reserve(seasons->size());
        for (const Season &season : *seasons)
            list.append(QVariant::fromValue(season));
    }
    return list;
}

QVariantMap MediaItem::calidadesVariant() const {
    return calidades ? calidades->toVariantMap() : QVariantMap();
}

} // namespace kavex
