#pragma once

#include "data/models/media_item.h"
#include "data/models/recommendation_result.h"
#include "data/models/watch_history_item.h"

#include <QList>

namespace kavex {

/// What one run of the recommender looks at: the candidates the home screen loaded and the
/// active profile's lists.
struct RecommendationInputs {
    QList<MediaItem> candidates;
    QList<MediaItem> watchlist;
    QList<WatchHistoryItem> history;
    bool kidsOnly = false;
};

/// Weights of the scoring. Affinities grow per list entry; a candidate's score is the sum of the
/// affinities of its genres, its type's affinity times `typeFactor`, and its rating times
/// `ratingFactor`.
struct RecommendationWeights {
    static constexpr int kMaxItems = 15;
    static constexpr double kWatchlistType = 2.5;
    static constexpr double kWatchlistGenre = 3.0;
    static constexpr double kHistoryType = 1.5;
    static constexpr double kHistoryGenreWatched = 2.5; // watched to at least `kWatchedShare`
    static constexpr double kHistoryGenreSampled = 1.2;
    static constexpr double kWatchedShare = 0.3;
    static constexpr double kTypeFactor = 0.8;
    static constexpr double kRatingFactor = 0.4;
    /// A candidate with no genre match is kept only above this score.
    static constexpr double kMinScoreWithoutGenre = 2.0;
};

/// Picks the personal shelf: with neither watchlist nor history, the best-rated candidates;
/// otherwise the unseen candidates scored against the lists, best first, topped up with other
/// unseen candidates in their given order. A kids profile only ever gets animated titles. Ties
/// keep the candidates' given order.
RecommendationResult recommend(const RecommendationInputs &inputs);

/// A rating text as a number; 0 when absent, unreadable or not finite.
double ratingValue(const MediaItem &item);

} // namespace kavex
