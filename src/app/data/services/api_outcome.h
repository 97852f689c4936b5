#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// Result of a call that the service may refuse with its own words (creating, changing and
/// deleting viewer profiles). A value rather than an exception: every caller has to look at it,
/// and nothing can escape a coroutine that QML awaits.
///  - `error` set: the call failed; the text is the service's "error" or "message", a default
///    text, or the fault's own text (time-out, network fault, a body that is not JSON).
///  - `value` set: the call succeeded.
///  - neither: nothing was sent because no one is signed in (or, for a deletion, `value` holds
///    false for that case).
template<typename T>
struct ApiOutcome {
    std::optional<T> value;
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    static ApiOutcome success(T v) { return {std::move(v), std::nullopt}; }
    static ApiOutcome failure(QString message) { return {std::nullopt, std::move(message)}; }
};

} // namespace kavex
