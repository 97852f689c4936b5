#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kavex::demo {

// A scripted answer is held in memory and its delay holds a worker thread, so both are bounded.
inline constexpr int kMaxScriptedDelayMs = 60 * 1000;
inline constexpr qsizetype kMaxScriptedBodyBytes = 1024 * 1024;

// An answer queued by a test, played instead of the real one for the next matching requests.
struct ScriptedAnswer {
    QString method; // empty or "*" matches any method
    QString path;   // compared with the request path, query left out
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    int times = 1; // zero or below: every matching request until the next reset
    QList<std::pair<QByteArray, QByteArray>> headers;
};

class ScriptControl {
public:
    // Queues the answers of a "/__script" body: one object or an array of objects.
    // Gives the number queued, or an error text.
    std::variant<int, QString> add(const QJsonValue &body);
    std::optional<ScriptedAnswer> take(const std::string &method, const std::string &path);
    void clear();

    static std::variant<ScriptedAnswer, QString> parse(const QJsonValue &value);

private:
    std::mutex m_mutex;
    QList<ScriptedAnswer> m_queue;
};

} // namespace kavex::demo
