#pragma once

namespace kavex {

/// Keeps the display awake while video plays. Silently does nothing where the system offers
/// no way to do it.
class WakeLock {
public:
    virtual ~WakeLock() = default;
    virtual void enable() = 0;
    virtual void disable() = 0;
    virtual bool isEnabled() const = 0;
};

class NullWakeLock final : public WakeLock {
public:
    void enable() override { m_enabled = true; }
    void disable() override { m_enabled = false; }
    bool isEnabled() const override { return m_enabled; }

private:
    bool m_enabled = false;
};

} // namespace kavex
