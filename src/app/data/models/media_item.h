#pragma once

#include "data/models/season.h"

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kavex {

/// The key of a title's qualities in the service's JSON.
inline constexpr QLatin1StringView kMediaQualitiesKey("calidades");

/// A catalog title: a movie, a series or an anime. For series the service sends one entry per
/// season; `groupSeriesAndAnime` folds them into one title carrying `seasons`.
struct MediaItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString year READ yearText)
    Q_PROPERTY(QString rating READ ratingText)
    Q_PROPERTY(QString synopsis READ synopsisText)
    Q_PROPERTY(QStringList genres MEMBER genres)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString imageUrl READ imageUrlText)
    Q_PROPERTY(QString bannerUrl READ bannerUrlText)
    Q_PROPERTY(int episodesTotal MEMBER episodesTotal)
    Q_PROPERTY(QStringList partes READ partesList)
    Q_PROPERTY(QString temporada READ temporadaText)
    Q_PROPERTY(int seasonsTotal MEMBER seasonsTotal)
    Q_PROPERTY(QVariantList seasons READ seasonsVariant)
    Q_PROPERTY(QVariantMap calidades READ calidadesVariant)
    Q_PROPERTY(bool isAnimated READ isAnimated)

public:
    QString id;
    QString title = QStringLiteral("Sin título");
    std::optional<QString> year;
    std::optional<QString> rating;
    std::optional<QString> synopsis;
    QStringList genres;
    QString type = QStringLiteral("movie"); // "movie", "series" or "anime"
    std::optional<QString> imageUrl;        // poster
    std::optional<QString> bannerUrl;       // wide picture
    int episodesTotal = 0;
    std::optional<QStringList> partes; // parts of a movie or episodes of a season, in order
    std::optional<QString> temporada;  // season label of this entry: "T2" or "2"
    int seasonsTotal = 1;
    std::optional<QList<Season>> seasons;
    // Quality label -> {"partes": [...]}. QJsonObject keeps its keys sorted, not in the order
    // the service sent them, which is kept beside it.
    std::optional<QJsonObject> calidades;
    // The labels of `calidades` as the service ordered them, read from the text of its answer;
    // empty when that is not known (a stored title, an answer that could not be followed).
    QStringList calidadesOrder;

    static MediaItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    /// Drives the kids filter: anime, or a title or genre that reads as animation or for kids.
    bool isAnimated() const;
    bool isSeriesLike() const; // "series" or "anime"
    /// The labels of `calidades`, the default one first: in the service's order when that names
    /// each label once, else sorted.
    QStringList qualityLabels() const;

    QString yearText() const { return year.value_or(QString()); }
    QString ratingText() const { return rating.value_or(QString()); }
    QString synopsisText() const { return synopsis.value_or(QString()); }
    QString imageUrlText() const { return imageUrl.value_or(QString()); }
    QString bannerUrlText() const { return bannerUrl.value_or(QString()); }
    QStringList partesList() const { return partes.value_or(QStringList()); }
    QString temporadaText() const { return temporada.value_or(QString()); }
    QVariantList seasonsVariant() const;
    QVariantMap calidadesVariant() const;

    friend bool operator==(const MediaItem &, const MediaItem &) = default;
};

/// Reads the type rule on its own: any case, "serie" wins over "anime", anything else is a movie.
QString normalizeMediaType(const QString &rawType);

} // namespace kavex

Q_DECLARE_METATYPE(kavex::MediaItem)
