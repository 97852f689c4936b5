#include "data/models/json_key_order.h"

#include "data/models/json_byte_scanner.h"

#include <QList>
#include <QSet>
#include <optional>

namespace kavex {

namespace {

// Far deeper than any service body, and shallow enough for the recursion below.
constexpr int kMaxKeyOrderDepth = 512;

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A JSON Pointer segment: "~" and "/" written as "~0" and "~1".
QString pointerSegment(QString name) {
    name.replace(u'~', QLatin1StringView("~0"));
    name.replace(u'/', QLatin1StringView("~1"));
    return name;
}

// Follows the text's structure by recursive descent and records the keys of every object under
// the wanted key. Any step it cannot follow fails the whole read.
class KeyOrderReader {
public:
    KeyOrderReader(QByteArrayView text, QLatin1StringView key)
        : m_pos(text.data())
        , m_end(text.data() + text.size())
        , m_key(key) {}

    bool read() {
        skipSpace();
        if (!value(0, false))
            return false;
        skipSpace();
        return m_pos == m_end;
    }

    QHash<QString, QStringList> found;

private:
    // One step down from the top: the key of an object's member or a position in an array.
    struct Step {
        QByteArrayView rawKey;
        bool escaped = false;
        qsizetype index = -1;
    };

    void skipSpace() {
        while (m_pos != m_end &&
               (*m_pos == ' ' || *m_pos == '\n' || *m_pos == '\r' || *m_pos == '\t'))
            ++m_pos;
    }

    bool take(char c) {
        if (m_pos == m_end || *m_pos != c)
            return false;
        ++m_pos;
        return true;
    }

    bool value(int depth, bool wanted) {
        if (m_pos == m_end || depth > kMaxKeyOrderDepth)
            return false;
        switch (*m_pos) {
        case '{':
            return object(depth, wanted);
        case '[':
            return array(depth);
        case '"': {
            QByteArrayView raw;
            bool escaped = false;
            return text(&raw, &escaped);
        }
        default:
            return scalar();
        }
    }

    bool object(int depth, bool wanted) {
        ++m_pos;
        QStringList keys;
        skipSpace();
        if (!take('}')) {
            do {
                skipSpace();
                QByteArrayView raw;
                bool escaped = false;
                if (!text(&raw, &escaped))
                    return false;
                // Most keys are compared as they are written, without making a string of them.
                bool isKey = false;
                if (escaped) {
                    const std::optional<QString> name = json_scan::unescapeJsonText(raw);
                    if (!name)
                        return false;
                    isKey = *name == m_key;
                    if (wanted)
                        keys.append(*name);
                } else {
                    isKey = raw == QByteArrayView(m_key.data(), m_key.size());
                    if (wanted)
                        keys.append(QString::fromUtf8(raw));
                }
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
                m_path.append({raw, escaped, -1});
                const bool ok = value(depth + 1, isKey);
                m_path.removeLast();
                if (!ok)
                    return false;
                skipSpace();
            } while (take(','));
            if (!take('}'))
                return false;
        }
        // With a key named twice the order is in doubt; QJsonObject's stands.
        if (wanted && QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size())
            found.insert(pointer(), keys);
        return true;
    }

    bool array(int depth) {
        ++m_pos;
        skipSpace();
        if (take(']'))
            return true;
        qsizetype index = 0;
        do {
            skipSpace();
            m_path.append({{}, false, index++});
            const bool ok = value(depth + 1, false);
            m_path.removeLast();
            if (!ok)
                return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    // On an opening quote: the bytes up to the closing one, whether any escape is among them.
    bool text(QByteArrayView *raw, bool *escaped) {
        if (!take('"'))
            return false;
        const char *start = m_pos;
        while (m_pos != m_end && *m_pos != '"') {
            const char c = *m_pos;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c == '\\') {
                *escaped = true;
                if (++m_pos == m_end)
                    return false;
                switch (*m_pos) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    break;
                case 'u':
                    if (m_end - m_pos < 5)
                        return false;
                    for (int i = 1; i <= 4; ++i) {
                        if (!isHexDigit(m_pos[i]))
                            return false;
                    }
                    m_pos += 4;
                    break;
                default:
                    return false;
                }
            }
            ++m_pos;
        }
        if (m_pos == m_end)
            return false;
        *raw = QByteArrayView(start, m_pos - start);
        ++m_pos;
        return true;
    }

    // Numbers and the words true, false and null, taken as a run of the characters they use.
    bool scalar() {
        const char *start = m_pos;
        while (m_pos != m_end) {
            const char c = *m_pos;
            const bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                              (c >= 'A' && c <= 'Z') || c == '-' || c == '+' || c == '.';
            if (!part)
                break;
            ++m_pos;
        }
        return m_pos != start;
    }

    QString pointer() const {
        QString result;
        for (const Step &step : m_path) {
            result += u'/';
            if (step.index >= 0)
                result += QString::number(step.index);
            else
                result += pointerSegment(step.escaped
                                             ? json_scan::unescapeJsonText(step.rawKey).value_or("")
                                             : QString::fromUtf8(step.rawKey));
        }
        return result;
    }

    const char *m_pos;
    const char *m_end;
    QLatin1StringView m_key;
    QList<Step> m_path;
};

} // namespace

QHash<QString, QStringList> jsonObjectKeyOrders(QByteArrayView utf8, QLatin1StringView key) {
    KeyOrderReader reader(utf8, key);
    if (!reader.read())
        return {};
    return std::move(reader.found);
}

} // namespace kavex
