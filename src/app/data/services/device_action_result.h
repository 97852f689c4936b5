#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// Answer of a remote sign-out or of linking another device by its code. Never an error: a
/// failure carries "success" false and a message the linked-devices tab shows as it is.
struct DeviceActionResult {
    bool success = false;
    QString message;
    std::optional<QString> deviceName; // a successful link: the name the new device got

    friend bool operator==(const DeviceActionResult &, const DeviceActionResult &) = default;
};

} // namespace kavex
