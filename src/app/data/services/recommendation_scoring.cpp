/*
 * Turns a profile's watchlist and history into a short shelf of titles. `recommend` filters the
 * candidates for a kids profile, lets `learnAffinities` add up weights per genre and type, scores
 * the unseen candidates with `scoreOf` and sorts them. Titles that `scoreOf` turns down can still
 * fill the places left at the end. The work is done on copies and locals, so nothing carries over
 * from one run to the next.
 */
#include "data/services/recommendation_scoring.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kavex {

namespace {

using W = RecommendationWeights;

/// Genres compare without case and surrounding blanks; types compare exactly.
QString genreKey(const QString &genre) {
    return genre.trimmed().toLower();
}

// Weight gathered per normalised genre and per exact type. A key exists only once a list entry has
// named it, so a failed lookup means no known preference.
struct Affinities {
    QHash<QString, double> genres;
    QHash<QString, double> types;

    bool isEmpty() const { return genres.isEmpty() && types.isEmpty(); }

    void addGenres(const QStringList &list, double weight) {
        for (const QString &genre : list) {
            const QString key = genreKey(genre);
            if (!key.isEmpty())
                genres[key] += weight;
        }
    }
};

Affinities learnAffinities(const QList<MediaItem> &watchlist,
                           const QList<WatchHistoryItem> &history) {
    Affinities affinities;
    for (const MediaItem &item : watchlist) {
        affinities.types[item.type] += W::kWatchlistType;
        affinities.addGenres(item.genres, W::kWatchlistGenre);
    }
    for (const WatchHistoryItem &entry : history) {
        affinities.types[entry.type] += W::kHistoryType;
        // A missing duration counts as nothing watched, which also avoids dividing by zero. 45 of
        // 90 minutes gives 0.5 and adds 2.5 to each genre; 10 of 90 gives about 0.11 and adds 1.2.
        const double watched =
            entry.durationMillis > 0
                ? std::clamp(double(entry.positionMillis) / double(entry.durationMillis), 0.0, 1.0)
                : 0.0;
        affinities.addGenres(entry.genres, watched >= W::kWatchedShare ? W::kHistoryGenreWatched
                                                                       : W::kHistoryGenreSampled);
    }
    return affinities;
}

struct Scored {
    MediaItem item;
    double score = 0.0;
};

std::optional<double> scoreOf(const MediaItem &candidate, const Affinities &affinities) {
    double score = 0.0;
    int genreMatches = 0;
    for (const QString &genre : candidate.genres) {
        const auto it = affinities.genres.constFind(genreKey(genre));
        if (it != affinities.genres.cend()) {
            score += *it;
            ++genreMatches;
        }
    }
    const auto type = affinities.types.constFind(candidate.type);
    if (type != affinities.types.cend())
        score += *type * W::kTypeFactor;
    score += ratingValue(candidate) * W::kRatingFactor;
    // The limit is strict: with no genre or type known, a rating of 5 gives exactly 2.0 and is
    // refused, while 6 gives 2.4 and passes.
    if (genreMatches > 0 || score > W::kMinScoreWithoutGenre)
        return score;
    return std::nullopt;
}

QList<MediaItem> bestRated(QList<MediaItem> candidates) {
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const MediaItem &a, const MediaItem &b) { return ratingValue(a) > ratingValue(b); });
    if (candidates.size() > W::kMaxItems)
        candidates.resize(W::kMaxItems);
    return candidates;
}

} // namespace

double ratingValue(const MediaItem &item) {
    if (!item.rating)
        return 0.0;
    bool ok = false;
    const double value = item.rating->trimmed().toDouble(&ok);
    // "nan" would break the ordering of the sorts; it is no rating.
    return ok && std::isfinite(value) ? value : 0.0;
}

RecommendationResult recommend(const RecommendationInputs &inputs) {
    QList<MediaItem> candidates = inputs.candidates;
    // Filtering comes before both ways of building the shelf, so the best-rated list and the final
    // top-up obey it too.
    if (inputs.kidsOnly)
        candidates.removeIf([](const MediaItem &item) { return !item.isAnimated(); });
    if (candidates.isEmpty())
        return {};

    const Affinities affinities = learnAffinities(inputs.watchlist, inputs.history);
    // Each list entry adds its type, so this holds just when both lists are empty.
    if (affinities.isEmpty())
        return {bestRated(std::move(candidates))};

    QSet<QString> seen;
    for (const WatchHistoryItem &entry : inputs.history) {
        if (!entry.mediaId.isEmpty())
            seen.insert(entry.mediaId);
    }
    for (const MediaItem &item : inputs.watchlist)
        seen.insert(item.id);

    QList<Scored> scored;
    for (const MediaItem &candidate : std::as_const(candidates)) {
        if (seen.contains(candidate.id))
            continue;
        if (const std::optional<double> score = scoreOf(candidate, affinities))
            scored.append({candidate, *score});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored &a, const Scored &b) { return a.score > b.score; });

    RecommendationResult result;
    QSet<QString> chosen;
    for (const Scored &entry : std::as_const(scored)) {
        if (result.items.size() == W::kMaxItems)
            break;
        result.items.append(entry.item);
        chosen.insert(entry.item.id);
    }
    // Fills the places left with unseen titles that scored too low; `chosen` keeps out those
    // already on the shelf.
    for (const MediaItem &candidate : std::as_const(candidates)) {
        if (result.items.size() >= W::kMaxItems)
            break;
        if (seen.contains(candidate.id) || chosen.contains(candidate.id))
            continue;
        result.items.append(candidate);
        chosen.insert(candidate.id);
    }
    return result;
}

} // namespace kavex
