#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

namespace kavex {

/// One playable part: an episode of a season or a part of a movie.
struct Episode {
    Q_GADGET
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString caption READ captionText)
    Q_PROPERTY(QString duration READ durationText)
    Q_PROPERTY(QString thumbnail READ thumbnailText)
    Q_PROPERTY(QString streamUrl READ streamUrlText)
    Q_PROPERTY(QString rawUrl READ rawUrlText)

public:
    int index = 0; // position of the episode in its list
    QString title;
    std::optional<QString> caption; // the service's caption, untrimmed
    std::optional<QString> duration;
    std::optional<QString> thumbnail;
    std::optional<QString> streamUrl;
    std::optional<QString> rawUrl; // source URL that identifies the episode

    /// `position` is the caller's position of the entry (1-based from the episodes endpoint);
    /// it names untitled episodes and stands in for a missing "index".
    static Episode fromJson(const QJsonObject &json, int position);
    QJsonObject toJson() const;

    QString captionText() const { return caption.value_or(QString()); }
    QString durationText() const { return duration.value_or(QString()); }
    QString thumbnailText() const { return thumbnail.value_or(QString()); }
    QString streamUrlText() const { return streamUrl.value_or(QString()); }
    QString rawUrlText() const { return rawUrl.value_or(QString()); }

    friend bool operator==(const Episode &, const Episode &) = default;
};

} // namespace kavex

Q_DECLARE_METATYPE(kavex::Episode)
