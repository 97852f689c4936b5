/*
 * Converts one episode to and from its JSON object, with absent texts written as null and read
 * back as absent.
 */
#include "data/models/episode.h"

#include "data/models/json_fields.h"

namespace kavex {

Episode Episode::fromJson(const QJsonObject &json, int position) {
    Episode e;
    // A quoted "3" is not a number to `jsonInt`, so the caller's position stands in then too, not
    // only when the key is missing.
    e.index = jsonInt(json.value(QLatin1String("index"))).value_or(position);

    e.caption = jsonText(json.value(QLatin1String("caption")));
    // Trimming serves the title alone: " Piloto " gives the title "Piloto" while `caption` keeps
    // its spaces, and a caption of only spaces counts as none.
    const QString trimmedCaption = e.caption ? e.caption->trimmed() : QString();
    if (!trimmedCaption.isEmpty())
        e.title = trimmedCaption;
    else if (auto title = jsonText(json.value(QLatin1String("title"))))
        e.title = *title;
    else
        e.title = QStringLiteral("Episodio %1").arg(position);

    e.duration = jsonText(json.value(QLatin1String("duration")));
    e.thumbnail = jsonText(json.value(QLatin1String("thumbnail")));
    e.streamUrl = jsonText(json.value(QLatin1String("stream_url")));
    e.rawUrl = jsonText(json.value(QLatin1String("raw_url")));
    // An empty "raw_url" is still a text, so it is kept and "url" is not consulted.
    if (!e.rawUrl)
        e.rawUrl = jsonText(json.value(QLatin1String("url")));
    return e;
}

QJsonObject Episode::toJson() const {
    QJsonObject json;
    json.insert(QLatin1String("index"), index);
    json.insert(QLatin1String("title"), title);
    json.insert(QLatin1String("caption"), jsonNullable(caption));
    json.insert(QLatin1String("duration"), jsonNullable(duration));
    json.insert(QLatin1String("thumbnail"), jsonNullable(thumbnail));
    json.insert(QLatin1String("stream_url"), jsonNullable(streamUrl));
    json.insert(QLatin1String("raw_url"), jsonNullable(rawUrl));
    return json;
}

} // namespace kavex
