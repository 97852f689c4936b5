#pragma once

// Shared by the fuzz targets: the check that ends a run when a property breaks, and a reader that
// turns the fuzzer's bytes into choices, numbers and texts.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken property ends the process like a crash: libFuzzer keeps the input, and the replay test
// fails. Unlike Q_ASSERT it holds in every build type. The optional second argument (a QString or
// anything QString converts from) is printed first, evaluated only on failure.
#define KAVEX_FUZZ_CHECK(condition, ...)                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            kavex::fuzz::fail(#condition, __FILE__, __LINE__ __VA_OPT__(, __VA_ARGS__));           \
    } while (false)

namespace kavex::fuzz {

[[noreturn]] inline void fail(const char *what, const char *file, int line,
                              const QString &detail = QString()) {
    // Control characters and surrogates written as escapes, so that the detail shows whole.
    QString shown;
    for (const QChar c : detail) {
        if (c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7f && !c.isSurrogate()))
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (!shown.isEmpty())
        std::fprintf(stderr, "%s\n", shown.toUtf8().constData());
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

/// The fuzzer's bytes, read front to back. Past the end every read gives zero or nothing, so a
/// target never has to ask how much is left before reading.
class ByteReader {
public:
    ByteReader(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size) {}

    bool atEnd() const { return m_pos >= m_size; }
    size_t remaining() const { return atEnd() ? 0 : m_size - m_pos; }

    uint8_t byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    bool flag() { return (byte() & 1) != 0; }
    /// 0 .. count - 1 (count at most 256).
    int below(int count) { return count <= 1 ? 0 : byte() % count; }

    template<typename T>
    T raw() {
        T value{};
        unsigned char buffer[sizeof(T)] = {};
        for (unsigned char &b : buffer)
            b = byte();
        std::memcpy(&value, buffer, sizeof(T));
        return value;
    }

    /// A length (one byte, at most `max`) followed by that many bytes.
    QByteArray bytes(int max = 255) {
        const int length = below(max + 1);
        QByteArray out;
        for (int i = 0; i < length && !atEnd(); ++i)
            out += char(byte());
        return out;
    }

    /// Text of at most `max` bytes: UTF-8, or, when the first byte says so, raw UTF-16 code units
    /// (which may hold unpaired surrogates, as a QString from a JSON escape can).
    QString text(int max = 255) {
        if (flag()) {
            const QByteArray units = bytes(max);
            return QString(reinterpret_cast<const QChar *>(units.constData()), units.size() / 2);
        }
        return QString::fromUtf8(bytes(max));
    }

    /// Everything not read yet.
    QByteArray rest() {
        if (atEnd())
            return QByteArray();
        const QByteArray out(reinterpret_cast<const char *>(m_data + m_pos),
                             qsizetype(m_size - m_pos));
        m_pos = m_size;
        return out;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace kavex::fuzz
