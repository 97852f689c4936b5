#pragma once

#include "core/result/api_outcome.h"

#include <QString>
#include <optional>

namespace kavex {

/// What the service said to a remote sign-out or a device link that went through.
struct DeviceActionReply {
    QString message;                   // shown as it is, as a failure's text is
    std::optional<QString> deviceName; // a link: the name the new device got

    friend bool operator==(const DeviceActionReply &, const DeviceActionReply &) = default;
};

/// Answer of a remote sign-out or of linking another device by its code. Never empty: it holds
/// either the reply ("success" true) or the message of the failure ("success" false), which the
/// linked-devices tab shows as it is.
using DeviceActionResult = ApiOutcome<DeviceActionReply>;

/// The message of either side, as the linked-devices tab shows it.
inline QString deviceActionMessage(const DeviceActionResult &result) {
    return result.value ? result.value->message : result.error.value_or(QString());
}

} // namespace kavex
