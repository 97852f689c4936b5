#pragma once

#include <QtGlobal>
#include <cmath>

namespace kavex {

/// The longest position or duration the client takes in, wherever it comes from (the playback
/// engine, a stored or synced watch history): a week. No title comes near it, and sums and
/// differences of such times stay far inside 64 bits.
inline constexpr qint64 kMaxMediaMillis = 7LL * 24 * 60 * 60 * 1000;

/// `millis` as a time the client can use: NaN, the infinities and negatives are 0, anything
/// past kMaxMediaMillis is kMaxMediaMillis. The fraction is left for the caller to drop or round.
inline double boundedMediaMillis(double millis) {
    if (!std::isfinite(millis) || millis <= 0)
        return 0;
    return millis < double(kMaxMediaMillis) ? millis : double(kMaxMediaMillis);
}

} // namespace kavex
