#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace kavex::json_scan {

// The strict, bounded JSON checking the one-pass catalogue reader stands on. Whatever it takes,
// QJsonDocument takes too and reads to the same value; it refuses the rest, including what
// QJsonDocument would take, so that the caller can fall back to QJsonDocument.

// Catalogue answers nest a few levels; deeper ones go to QJsonDocument.
inline constexpr int kMaxDepth = 64;
// Integers of up to 18 digits fit 64 bits exactly, both here and in QJsonDocument.
inline constexpr qsizetype kMaxIntegerDigits = 18;
// Within these bounds a real is a finite, normal double, which QJsonDocument takes as well.
inline constexpr qsizetype kMaxMantissaDigits = 40;
inline constexpr int kMaxExponent = 250;

struct Number {
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0;
};

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool hexUnit(const char *digits, char16_t *unit) {
    char16_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = digits[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = char16_t(value * 16 + digit);
    }
    *unit = value;
    return true;
}

// The bytes between a text's quotes with their escapes resolved; their syntax must have been
// checked while reading (`Scanner::text` does). Nothing for a surrogate without its pair, which
// only a reader that does not check pairs lets through.
inline std::optional<QString> unescapeJsonText(QByteArrayView raw) {
    QString result;
    result.reserve(raw.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < raw.size()) {
        if (raw[i] != '\\') {
            ++i;
            continue;
        }
        result += QString::fromUtf8(raw.sliced(runStart, i - runStart));
        const char kind = raw[i + 1];
        i += 2;
        switch (kind) {
        case 'b':
            result += u'\b';
            break;
        case 'f':
            result += u'\f';
            break;
        case 'n':
            result += u'\n';
            break;
        case 'r':
            result += u'\r';
            break;
        case 't':
            result += u'\t';
            break;
        case 'u': {
            char16_t unit = 0;
            if (i + 4 > raw.size() || !hexUnit(raw.data() + i, &unit) ||
                QChar::isLowSurrogate(unit))
                return std::nullopt;
            i += 4;
            result += QChar(unit);
            if (QChar::isHighSurrogate(unit)) {
                char16_t low = 0;
                if (i + 6 > raw.size() || raw[i] != '\\' || raw[i + 1] != 'u' ||
                    !hexUnit(raw.data() + i + 2, &low) || !QChar::isLowSurrogate(low))
                    return std::nullopt;
                i += 6;
                result += QChar(low);
            }
            break;
        }
        default: // '"', '\\' and '/' stand for themselves
            result += QLatin1Char(kind);
        }
        runStart = i;
    }
    result += QString::fromUtf8(raw.sliced(runStart));
    return result;
}

// Checks values in place over UTF-8 bytes. Every function returns false for anything it does not
// take; `m_pos` is then left wherever it stopped.
class Scanner {
public:
    explicit Scanner(QByteArrayView text)
        : m_pos(text.data())
        , m_end(text.data() + text.size()) {}

protected:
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

    bool word(QByteArrayView expected) {
        if (m_end - m_pos < expected.size() ||
            std::memcmp(m_pos, expected.data(), expected.size()) != 0)
            return false;
        m_pos += expected.size();
        return true;
    }

    // A key or text value, on its opening quote: the bytes between the quotes.
    bool text(QByteArrayView *raw, bool *escaped) {
        if (!take('"'))
            return false;
        const char *start = m_pos;
        bool anyEscape = false;
        for (;;) {
            if (m_pos == m_end)
                return false;
            const auto c = static_cast<unsigned char>(*m_pos);
            if (c == '"')
                break;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                anyEscape = true;
                if (!escape())
                    return false;
            } else if (c < 0x80) {
                ++m_pos;
            } else if (!utf8Sequence()) {
                return false;
            }
        }
        *raw = QByteArrayView(start, m_pos - start);
        *escaped = anyEscape;
        ++m_pos;
        return true;
    }

    // The escapes JSON has; a \u surrogate only as half of a pair.
    bool escape() {
        ++m_pos;
        if (m_pos == m_end)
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
            ++m_pos;
            return true;
        case 'u': {
            char16_t unit = 0;
            if (m_end - m_pos < 5 || !hexUnit(m_pos + 1, &unit))
                return false;
            m_pos += 5;
            if (QChar::isLowSurrogate(unit))
                return false;
            if (!QChar::isHighSurrogate(unit))
                return true;
            char16_t low = 0;
            if (m_end - m_pos < 6 || m_pos[0] != '\\' || m_pos[1] != 'u' ||
                !hexUnit(m_pos + 2, &low) || !QChar::isLowSurrogate(low))
                return false;
            m_pos += 6;
            return true;
        }
        default:
            return false;
        }
    }

    // One multi-byte UTF-8 sequence in its shortest form, naming no surrogate and nothing past
    // U+10FFFF.
    bool utf8Sequence() {
        const auto *p = reinterpret_cast<const unsigned char *>(m_pos);
        const qsizetype left = m_end - m_pos;
        const auto follows = [&](qsizetype i) { return i < left && (p[i] & 0xC0) == 0x80; };
        const unsigned char lead = p[0];
        qsizetype length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            if (!follows(1) || (lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] >= 0xA0))
                return false;
            length = 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (!follows(1) || (lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] >= 0x90))
                return false;
            length = 4;
        } else {
            return false;
        }
        for (qsizetype i = 1; i < length; ++i) {
            if (!follows(i))
                return false;
        }
        m_pos += length;
        return true;
    }

    // JSON's number grammar, within bounds where this reader and QJsonDocument agree on the
    // value.
    bool number(Number *out) {
        const char *start = m_pos;
        const bool negative = take('-');
        const char *integerStart = m_pos;
        if (take('0')) {
        } else if (m_pos != m_end && isDigit(*m_pos)) {
            while (m_pos != m_end && isDigit(*m_pos))
                ++m_pos;
        } else {
            return false;
        }
        const qsizetype integerDigits = m_pos - integerStart;
        qsizetype mantissaDigits = integerDigits;
        bool isInteger = true;
        if (take('.')) {
            const char *fraction = m_pos;
            while (m_pos != m_end && isDigit(*m_pos))
                ++m_pos;
            if (m_pos == fraction)
                return false;
            mantissaDigits += m_pos - fraction;
            isInteger = false;
        }
        if (m_pos != m_end && (*m_pos == 'e' || *m_pos == 'E')) {
            ++m_pos;
            if (!take('+'))
                take('-');
            const char *digits = m_pos;
            int exponent = 0;
            while (m_pos != m_end && isDigit(*m_pos)) {
                if (m_pos - digits >= 4)
                    return false;
                exponent = exponent * 10 + (*m_pos - '0');
                ++m_pos;
            }
            if (m_pos == digits || exponent > kMaxExponent)
                return false;
            isInteger = false;
        }
        if (isInteger) {
            if (integerDigits > kMaxIntegerDigits)
                return false;
            qint64 value = 0;
            for (const char *p = integerStart; p != m_pos; ++p)
                value = value * 10 + (*p - '0');
            out->isInteger = true;
            out->integer = negative ? -value : value;
            return true;
        }
        if (mantissaDigits > kMaxMantissaDigits)
            return false;
        double real = 0;
        const auto [end, error] = std::from_chars(start, m_pos, real);
        if (error != std::errc() || end != m_pos || !std::isfinite(real))
            return false;
        out->isInteger = false;
        out->real = real;
        return true;
    }

    // Any value, checked and passed over.
    bool skip(int depth) {
        if (m_pos == m_end || depth > kMaxDepth)
            return false;
        QByteArrayView raw;
        bool escaped = false;
        Number ignored;
        switch (*m_pos) {
        case '{':
            ++m_pos;
            skipSpace();
            if (take('}'))
                return true;
            do {
                skipSpace();
                if (!text(&raw, &escaped))
                    return false;
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
                if (!skip(depth + 1))
                    return false;
                skipSpace();
            } while (take(','));
            return take('}');
        case '[':
            ++m_pos;
            skipSpace();
            if (take(']'))
                return true;
            do {
                skipSpace();
                if (!skip(depth + 1))
                    return false;
                skipSpace();
            } while (take(','));
            return take(']');
        case '"':
            return text(&raw, &escaped);
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number(&ignored);
        }
    }

    const char *m_pos;
    const char *m_end;
};

} // namespace kavex::json_scan
