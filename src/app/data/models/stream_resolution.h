#pragma once

#include "core/result/api_outcome.h"

#include <QString>

namespace kavex {

/// The outcome of turning a catalog stream link into a URL the player can open: `streamUrl`
/// (the outcome's value) holds the absolute URL, `message` (its error) why it could not be had.
struct StreamResolution : ApiOutcome<QString> {
    StreamResolution(ApiOutcome<QString> outcome = {})
        : ApiOutcome<QString>(std::move(outcome)) {}

    const std::optional<QString> &streamUrl() const { return value; }
    const std::optional<QString> &message() const { return error; }
};

/// The only failure text stream resolution gives.
inline const QString kUnresolvedStreamText =
    QStringLiteral("No se pudo resolver el enlace de streaming de KAVEX.");

/// The one failure value.
inline StreamResolution unresolvedStream() {
    return StreamResolution::failure(kUnresolvedStreamText);
}

/// Success as the player reads it: a URL that is there and not empty.
inline bool hasStreamUrl(const StreamResolution &resolution) {
    return resolution.streamUrl() && !resolution.streamUrl()->isEmpty();
}

} // namespace kavex
