/*
 * Holds answers that a test queues in advance and hands them out when a matching request comes in.
 * A JSON body is parsed into answers first and joins the queue only if all of it is valid; a
 * request then takes the first entry that fits its method and path. Entries are used up by count
 * or stay until the queue is cleared. The queue is shared between threads, so it is touched only
 * under the mutex, while parsing needs no lock.
 */
#include "script_control.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavex::demo {

std::variant<ScriptedAnswer, QString> ScriptControl::parse(const QJsonValue &value) {
    if (!value.isObject())
        return QStringLiteral("each script must be a JSON object");
    const QJsonObject json = value.toObject();
    ScriptedAnswer answer;
    answer.method = json.value("method").toString().trimmed().toUpper();
    answer.path = json.value("path").toString().trimmed();
    // Without a "?" indexOf gives -1, and left(-1) returns the whole text. "/api/hero?x=1" becomes
    // "/api/hero".
    answer.path = answer.path.left(answer.path.indexOf(u'?'));
    if (!answer.path.startsWith(u'/'))
        return QStringLiteral("\"path\" must start with /");
    // The default also covers values that are not whole numbers, so the text "404" gives 200.
    answer.status = json.value("status").toInt(200);
    if (answer.status < 100 || answer.status > 599)
        return QStringLiteral("\"status\" must be an HTTP status");

    // A string is sent as it stands, without JSON quotes, which allows deliberately malformed
    // bodies. Absent and null give an empty body; numbers and booleans are refused.
    const QJsonValue body = json.value("body");
    if (body.isString())
        answer.body = body.toString().toUtf8();
    else if (body.isObject())
        answer.body = QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
    else if (body.isArray())
        answer.body = QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
    else if (!body.isUndefined() && !body.isNull())
        return QStringLiteral("\"body\" must be a text, an object or an array");
    // Measured after encoding, so an accented letter such as "é" counts as two bytes.
    if (answer.body.size() > kMaxScriptedBodyBytes)
        return QStringLiteral("\"body\" must be at most %1 bytes").arg(kMaxScriptedBodyBytes);

    if (json.contains("content_type"))
        answer.contentType = json.value("content_type").toString().toUtf8();
    // Read as a double so that a huge value is seen and refused; toInt would turn one beyond the
    // int range into the default 0. Negative delays become 0.
    const double delayMs = json.value("delay_ms").toDouble(0);
    if (delayMs > kMaxScriptedDelayMs)
        return QStringLiteral("\"delay_ms\" must be at most %1").arg(kMaxScriptedDelayMs);
    answer.delayMs = qMax(0, int(delayMs));
    answer.times = json.value("times").toInt(1);
    const QJsonObject headers = json.value("headers").toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        answer.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
    return answer;
}

std::variant<int, QString> ScriptControl::add(const QJsonValue &body) {
    QList<ScriptedAnswer> parsed;
    const QJsonArray items = body.isArray() ? body.toArray() : QJsonArray{body};
    // The first bad item returns before the queue is touched, so an array is queued whole or not
    // at all. An empty array is accepted and gives 0.
    for (const QJsonValue &item : items) {
        auto result = parse(item);
        if (auto *error = std::get_if<QString>(&result))
            return *error;
        parsed.append(std::get<ScriptedAnswer>(std::move(result)));
    }
    std::lock_guard lock(m_mutex);
    m_queue.append(parsed);
    return int(parsed.size());
}

std::optional<ScriptedAnswer> ScriptControl::take(const std::string &method,
                                                  const std::string &path) {
    const QString requestMethod = QString::fromStdString(method).toUpper();
    const QString requestPath = QString::fromStdString(path);
    std::lock_guard lock(m_mutex);
    for (qsizetype i = 0; i < m_queue.size(); ++i) {
        ScriptedAnswer &answer = m_queue[i];
        const bool anyMethod = answer.method.isEmpty() || answer.method == QStringLiteral("*");
        if ((!anyMethod && answer.method != requestMethod) || answer.path != requestPath)
            continue;
        // Copied before the count changes, because removeAt destroys the entry that the reference
        // points to.
        const ScriptedAnswer played = answer;
        // With times 2 the first take leaves 1 and the second removes the entry. With 0 or less it
        // is never counted down, so it also hides later entries for the same requests.
        if (answer.times > 0 && --answer.times == 0)
            m_queue.removeAt(i);
        return played;
    }
    return std::nullopt;
}

void ScriptControl::clear() {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
}

} // namespace kavex::demo
