#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// The one result type of a call that gives either a value or the text of why it failed: profile
/// changes, stream resolution and the device actions. A value rather than an exception: every
/// caller has to look at it, and nothing can escape a coroutine that QML awaits.
///  - `error` set: the call failed; the text is the service's own words, a default text, or the
///    fault's own text (time-out, network fault, a body that is not JSON), as the call says.
///  - `value` set: the call succeeded.
///  - neither: nothing was sent because no one is signed in (profile creation and change only;
///    a profile deletion gives `value` false for that case).
template<typename T>
struct ApiOutcome {
    std::optional<T> value;
    std::optional<QString> error;

    bool failed() const { return error.has_value(); }

    static ApiOutcome success(T v) { return {std::move(v), std::nullopt}; }
    static ApiOutcome failure(QString message) { return {std::nullopt, std::move(message)}; }

    friend bool operator==(const ApiOutcome &, const ApiOutcome &) = default;
};

} // namespace kavex
