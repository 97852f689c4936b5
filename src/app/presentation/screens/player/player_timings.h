#pragma once

#include <chrono>

namespace kavex {

/// Durations the player screen waits; tests shorten them. The screen's state hands each part the
/// ones it uses.
struct PlayerTimings {
    std::chrono::milliseconds progressSave{4000};
    std::chrono::milliseconds hideControls{4000};
    std::chrono::milliseconds feedback{1400};
    std::chrono::milliseconds resumeToast{3000};
    std::chrono::milliseconds retryDelay{1500};
    std::chrono::milliseconds pipControls{3000};
};

} // namespace kavex
