#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace kavex {

/// Key-value preferences kept across restarts (profile choice, history, watchlist). Reads and
/// writes are synchronous and cheap, so a store can read, change and write a whole list
/// without yielding to the event loop in between.
class Preferences {
public:
    virtual ~Preferences() = default;
    virtual std::optional<QString> readText(const QString &key) const = 0;
    virtual void writeText(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
};

/// Preferences that live only in memory; for tests.
class MemoryPreferences final : public Preferences {
public:
    std::optional<QString> readText(const QString &key) const override {
        const auto it = m_values.constFind(key);
        return it == m_values.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void writeText(const QString &key, const QString &value) override {
        m_values.insert(key, value);
    }
    void remove(const QString &key) override { m_values.remove(key); }

private:
    QHash<QString, QString> m_values;
};

} // namespace kavex
