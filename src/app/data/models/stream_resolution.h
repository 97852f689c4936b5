#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// The outcome of turning a catalog stream link into a URL the player can open.
struct StreamResolution {
    std::optional<QString> streamUrl; // absolute URL; only on success
    std::optional<QString> message;   // why it failed; only on failure

    bool isSuccess() const { return streamUrl.has_value() && !streamUrl->isEmpty(); }

    static StreamResolution success(const QString &url) { return {url, std::nullopt}; }
    /// The one failure value.
    static StreamResolution failure() {
        return {std::nullopt,
                QStringLiteral("No se pudo resolver el enlace de streaming de KAVEX.")};
    }

    friend bool operator==(const StreamResolution &, const StreamResolution &) = default;
};

} // namespace kavex
