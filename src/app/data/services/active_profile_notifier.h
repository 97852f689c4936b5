#pragma once

#include "data/models/account_profile.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kavex {

/// Shared handle to one viewer profile object. Identity matters here: the notifier tells a
/// fresh object apart from the one it already holds, even when both hold the same values.
using ProfileRef = std::shared_ptr<const AccountProfile>;

/// Holds the active viewer profile (or none) and announces every change of the held object.
///
/// Giving it a different object counts as a change, even an equal copy (a reload of the
/// profiles or an edit must reach the listeners); giving it the object it already holds does
/// not. Listeners are connected directly, so they run at once, on the UI thread, in the order
/// they connected, before `setValue` returns.
class ActiveProfileNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    std::optional<AccountProfile> value() const {
        return m_value ? std::optional<AccountProfile>(*m_value) : std::nullopt;
    }
    const ProfileRef &ref() const { return m_value; }

    void setValue(ProfileRef profile) {
        if (profile == m_value)
            return;
        m_value = std::move(profile);
        emit changed();
    }

signals:
    /// Read the new profile with `value()`; connect without a queue to keep the order.
    void changed();

private:
    ProfileRef m_value;
};

} // namespace kavex
