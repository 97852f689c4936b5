#include "data/models/season.h"

#include "data/models/json_fields.h"

namespace kavex {

QList<Season> Season::listFromJson(const QJsonArray &array) {
    QList<Season> seasons;
    seasons.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            seasons.append(fromJson(element.toObject()));
    }
    return seasons;
}

Season Season::fromJson(const QJsonObject &json) {
    Season s;
    if (auto id = jsonText(json.value(QLatin1String("id"))))
        s.id = *id;
    else if (auto altId = jsonText(json.value(QLatin1String("_id"))))
        s.id = *altId;

    if (auto label = jsonText(json.value(QLatin1String("season"))))
        s.season = *label;
    else if (auto altLabel = jsonText(json.value(QLatin1String("temporada"))))
        s.season = *altLabel;

    if (auto title = jsonText(json.value(QLatin1String("title"))))
        s.title = *title;
    else if (auto name = jsonText(json.value(QLatin1String("name"))))
        s.title = *name;

    const QJsonValue partes = json.value(QLatin1String("partes"));
    if (partes.isArray())
        s.partes = jsonTextList(partes.toArray());

    if (auto total = jsonInt(json.value(QLatin1String("episodesTotal"))))
        s.episodesTotal = *total;
    else if (s.partes)
        s.episodesTotal = int(s.partes->size());

    const QJsonValue current = json.value(QLatin1String("is_current"));
    s.isCurrent = current.isBool() && current.toBool();
    return s;
}

QJsonObject Season::toJson() const {
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("season"), season);
    json.insert(QLatin1String("title"), title);
    json.insert(QLatin1String("episodesTotal"), episodesTotal);
    json.insert(QLatin1String("partes"), jsonNullable(partes));
    json.insert(QLatin1String("is_current"), isCurrent);
    return json;
}

Season Season::copyWith(int newEpisodesTotal, std::optional<QStringList> newPartes) const {
    Season copy = *this;
    copy.episodesTotal = newEpisodesTotal;
    copy.partes = std::move(newPartes);
    return copy;
}

} // namespace kavex
