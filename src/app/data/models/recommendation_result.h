#pragma once

#include "data/models/media_item.h"

#include <QList>

namespace kavex {

/// The titles of the personal shelf ("Para Ti"), in shelf order; at most 15.
struct RecommendationResult {
    QList<MediaItem> items;

    friend bool operator==(const RecommendationResult &, const RecommendationResult &) = default;
};

} // namespace kavex
