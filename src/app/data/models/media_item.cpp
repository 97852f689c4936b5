#include "data/models/media_item.h"

#include "data/models/json_fields.h"

#include <QJsonArray>
#include <QSet>

namespace kavex {

namespace {

using Field = std::optional<QJsonValueConstRef>;

// The keys a catalog entry may carry, found in one walk over the object: a catalogue page holds
// thousands of entries, and one walk costs less than a lookup per key.
struct Fields {
    Field underscoreId, id, title, year, rating, synopsis, genres, genre, type, imageUrl, poster,
        bannerUrl, episodesTotal, partes, temporada, season, seasonsTotal, seasonsTotalSnake,
        seasons, calidades;

    explicit Fields(const QJsonObject &json) {
        for (auto it = json.constBegin(), end = json.constEnd(); it != end; ++it) {
            if (Field *slot = slotFor(it.key()))
                slot->emplace(*it);
        }
    }

private:
    Field *slotFor(const QString &key) {
        const auto is = [&key](const char *name) { return key == QLatin1String(name); };
        if (is("_id"))
            return &underscoreId;
        if (is("id"))
            return &id;
        if (is("title"))
            return &title;
        if (is("year"))
            return &year;
        if (is("rating"))
            return &rating;
        if (is("synopsis"))
            return &synopsis;
        if (is("genres"))
            return &genres;
        if (is("genre"))
            return &genre;
        if (is("type"))
            return &type;
        if (is("image_url"))
            return &imageUrl;
        if (is("poster"))
            return &poster;
        if (is("banner_url"))
            return &bannerUrl;
        if (is("episodesTotal"))
            return &episodesTotal;
        if (is("partes"))
            return &partes;
        if (is("temporada"))
            return &temporada;
        if (is("season"))
            return &season;
        if (is("seasonsTotal"))
            return &seasonsTotal;
        if (is("seasons_total"))
            return &seasonsTotalSnake;
        if (is("seasons"))
            return &seasons;
        if (key == kMediaQualitiesKey)
            return &calidades;
        return nullptr;
    }
};

std::optional<QString> textOf(const Field &field) {
    return field ? jsonText(*field) : std::nullopt;
}

std::optional<int> intOf(const Field &field) {
    return field ? jsonInt(*field) : std::nullopt;
}

std::optional<QString> firstText(const Field &field, const Field &fallback) {
    if (auto text = textOf(field))
        return text;
    return textOf(fallback);
}

QStringList readGenres(const Field &list, const Field &joined) {
    if (list && list->isArray())
        return jsonTextList(list->toArray());
    if (!joined || !joined->isString())
        return {};
    // "Acción, Drama" -> two names; empty pieces are kept as the service wrote them.
    QStringList genres = joined->toString().split(u',');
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
    const Fields f(json);
    MediaItem item;
    item.id = firstText(f.underscoreId, f.id).value_or(QString());
    if (auto title = textOf(f.title))
        item.title = *title;
    item.year = textOf(f.year);
    item.rating = textOf(f.rating);
    item.synopsis = textOf(f.synopsis);
    item.genres = readGenres(f.genres, f.genre);
    if (auto type = textOf(f.type))
        item.type = normalizeMediaType(*type);
    item.imageUrl = firstText(f.imageUrl, f.poster);
    item.bannerUrl = textOf(f.bannerUrl);

    if (f.partes && f.partes->isArray())
        item.partes = jsonTextList(f.partes->toArray());
    if (auto total = intOf(f.episodesTotal))
        item.episodesTotal = *total;
    else if (item.partes)
        item.episodesTotal = int(item.partes->size());

    item.temporada = firstText(f.temporada, f.season);

    if (f.seasons && f.seasons->isArray())
        item.seasons = Season::listFromJson(f.seasons->toArray());
    if (auto total = intOf(f.seasonsTotal))
        item.seasonsTotal = *total;
    else if (auto altTotal = intOf(f.seasonsTotalSnake))
        item.seasonsTotal = *altTotal;
    else if (item.seasons && !item.seasons->isEmpty())
        item.seasonsTotal = int(item.seasons->size());

    if (f.calidades && f.calidades->isObject())
        item.calidades = f.calidades->toObject();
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

QStringList MediaItem::qualityLabels() const {
    if (!calidades)
        return {};
    const QStringList sorted = calidades->keys();
    if (calidadesOrder.size() != sorted.size())
        return sorted;
    QSet<QString> seen;
    for (const QString &label : calidadesOrder) {
        if (!calidades->contains(label) || seen.contains(label))
            return sorted;
        seen.insert(label);
    }
    return calidadesOrder;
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
