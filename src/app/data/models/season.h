#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kavex {

/// One season of a series or anime. The service lists each season as its own catalog entry, so
/// `id` is the id of the entry that holds this season's episodes.
struct Season {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString season MEMBER season)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int episodesTotal MEMBER episodesTotal)
    Q_PROPERTY(QStringList partes READ partesList)
    Q_PROPERTY(bool hasPartes READ hasPartes)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent)

public:
    QString id;
    QString season; // short label: "T2", or the label the service gave
    QString title = QStringLiteral("Temporada");
    int episodesTotal = 0;
    std::optional<QStringList> partes; // episode source URLs, in order
    bool isCurrent = false;            // the season to show first

    static Season fromJson(const QJsonObject &json);
    /// The seasons of a JSON list, in order; an element that is not an object is left out.
    static QList<Season> listFromJson(const QJsonArray &array);
    QJsonObject toJson() const;

    /// The same season with a new episode count and parts (both always replaced).
    Season copyWith(int newEpisodesTotal, std::optional<QStringList> newPartes) const;

    QStringList partesList() const { return partes.value_or(QStringList()); }
    bool hasPartes() const { return partes.has_value(); }

    friend bool operator==(const Season &, const Season &) = default;
};

} // namespace kavex

Q_DECLARE_METATYPE(kavex::Season)
