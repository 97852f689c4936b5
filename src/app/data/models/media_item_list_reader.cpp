#include "data/models/media_item_list_reader.h"

#include "data/models/json_byte_scanner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace kavex {

// A named namespace around the anonymous one: the unity build puts this file beside others whose
// helpers have the same names.
namespace list_reader {
namespace {

using namespace json_scan;

// The keys `MediaItem::fromJson` reads.
enum Key : int {
    UnderscoreId,
    Id,
    Title,
    Year,
    Rating,
    Synopsis,
    Genres,
    Genre,
    Type,
    ImageUrl,
    Poster,
    BannerUrl,
    EpisodesTotal,
    Partes,
    Temporada,
    SeasonLabel,
    SeasonsTotal,
    SeasonsTotalSnake,
    Seasons,
    Calidades,
    KeyCount,
    NoKey = -1,
};

constexpr QByteArrayView kKeyNames[KeyCount] = {
    "_id",       "id",     "title",        "year",          "rating",     "synopsis",      "genres",
    "genre",     "type",   "image_url",    "poster",        "banner_url", "episodesTotal", "partes",
    "temporada", "season", "seasonsTotal", "seasons_total", "seasons",    "calidades",
};

Key keyOf(QByteArrayView raw) {
    for (int k = 0; k < KeyCount; ++k) {
        const QByteArrayView name = kKeyNames[k];
        if (name.size() == raw.size() && std::memcmp(name.data(), raw.data(), raw.size()) == 0)
            return Key(k);
    }
    return NoKey;
}

// One wanted member's value. Texts stay as their raw bytes until read.
struct Field {
    enum Kind : quint8 { Absent, Null, False, True, Num, Str, Arr, Obj };
    Kind kind = Absent;
    bool escaped = false;
    Number number;
    QByteArrayView raw; // a text's bytes between its quotes; an array's or object's whole text
    QStringList list;   // the texts of "genres" and "partes"; the keys of "calidades" in order
};

QString textOfString(const Field &field) {
    return field.escaped ? unescapeJsonText(field.raw).value_or(QString())
                         : QString::fromUtf8(field.raw);
}

// `jsonInteger`'s rule: whole numbers that fit 64 bits.
std::optional<qint64> wholeNumber(const Number &number) {
    if (number.isInteger)
        return number.integer;
    constexpr double limit = 9223372036854775808.0; // 2^63
    const double real = number.real;
    if (real != std::trunc(real) || real < -limit || real >= limit)
        return std::nullopt;
    return qint64(real);
}

// `jsonText`'s form of a number.
QString numberText(const Number &number) {
    if (const std::optional<qint64> whole = wholeNumber(number))
        return QString::number(*whole);
    return QString::number(number.real, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> textOf(const Field &field) {
    switch (field.kind) {
    case Field::Str:
        return textOfString(field);
    case Field::Num:
        return numberText(field.number);
    case Field::True:
        return QStringLiteral("true");
    case Field::False:
        return QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

std::optional<QString> firstText(const Field &field, const Field &fallback) {
    if (std::optional<QString> text = textOf(field))
        return text;
    return textOf(fallback);
}

std::optional<int> intOf(const Field &field) {
    if (field.kind != Field::Num)
        return std::nullopt;
    const std::optional<qint64> whole = wholeNumber(field.number);
    if (!whole)
        return std::nullopt;
    return int(std::clamp<qint64>(*whole, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

bool containsAsciiCaseless(QByteArrayView text, QByteArrayView lowerWord) {
    for (qsizetype start = 0; start + lowerWord.size() <= text.size(); ++start) {
        qsizetype i = 0;
        while (i < lowerWord.size() && (text[start + i] | 0x20) == lowerWord[i])
            ++i;
        if (i == lowerWord.size())
            return true;
    }
    return false;
}

// `normalizeMediaType` without making a string of the type: for ASCII, lowering is per byte.
std::optional<QString> mediaTypeOf(const Field &field) {
    if (field.kind == Field::Str && !field.escaped &&
        std::all_of(field.raw.begin(), field.raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        if (containsAsciiCaseless(field.raw, "serie"))
            return QStringLiteral("series");
        if (containsAsciiCaseless(field.raw, "anime"))
            return QStringLiteral("anime");
        return QStringLiteral("movie");
    }
    if (std::optional<QString> text = textOf(field))
        return normalizeMediaType(*text);
    return std::nullopt;
}

// `MediaItem::fromJson` over the fields of one entry, rule for rule.
bool buildItem(Field *f, MediaItem &item) {
    item.id = firstText(f[UnderscoreId], f[Id]).value_or(QString());
    if (std::optional<QString> title = textOf(f[Title]))
        item.title = std::move(*title);
    item.year = textOf(f[Year]);
    item.rating = textOf(f[Rating]);
    item.synopsis = textOf(f[Synopsis]);
    if (f[Genres].kind == Field::Arr) {
        item.genres = std::move(f[Genres].list);
    } else if (f[Genre].kind == Field::Str) {
        QStringList genres = textOfString(f[Genre]).split(u',');
        for (QString &genre : genres)
            genre = genre.trimmed();
        item.genres = std::move(genres);
    }
    if (std::optional<QString> type = mediaTypeOf(f[Type]))
        item.type = std::move(*type);
    item.imageUrl = firstText(f[ImageUrl], f[Poster]);
    item.bannerUrl = textOf(f[BannerUrl]);

    if (f[Partes].kind == Field::Arr)
        item.partes = std::move(f[Partes].list);
    if (std::optional<int> total = intOf(f[EpisodesTotal]))
        item.episodesTotal = *total;
    else if (item.partes)
        item.episodesTotal = int(item.partes->size());

    item.temporada = firstText(f[Temporada], f[SeasonLabel]);

    if (f[Seasons].kind == Field::Arr) {
        // Seasons are rare in a listing: QJsonDocument reads their text.
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray::fromRawData(f[Seasons].raw.data(), f[Seasons].raw.size()));
        if (!document.isArray())
            return false;
        item.seasons = Season::listFromJson(document.array());
    }
    if (std::optional<int> total = intOf(f[SeasonsTotal]))
        item.seasonsTotal = *total;
    else if (std::optional<int> altTotal = intOf(f[SeasonsTotalSnake]))
        item.seasonsTotal = *altTotal;
    else if (item.seasons && !item.seasons->isEmpty())
        item.seasonsTotal = int(item.seasons->size());

    if (f[Calidades].kind == Field::Obj) {
        const QJsonDocument document = QJsonDocument::fromJson(
            QByteArray::fromRawData(f[Calidades].raw.data(), f[Calidades].raw.size()));
        if (!document.isObject())
            return false;
        item.calidades = document.object();
        item.calidadesOrder = std::move(f[Calidades].list);
    }
    return true;
}

// Recursive descent over the bytes. Every function returns false for anything it does not
// take, which ends the read with "not decided".
class Reader : json_scan::Scanner {
public:
    explicit Reader(QByteArrayView text)
        : Scanner(text) {}

    std::optional<QList<MediaItem>> read(MediaListWrapper wrapper) {
        QList<MediaItem> items;
        skipSpace();
        if (m_pos == m_end)
            return std::nullopt;
        if (*m_pos == '[') {
            if (wrapper == MediaListWrapper::Results || !entries(&items))
                return std::nullopt;
        } else if (*m_pos == '{') {
            if (wrapper == MediaListWrapper::List || !wrapperObject(wrapper, &items))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        skipSpace();
        if (m_pos != m_end)
            return std::nullopt;
        return items;
    }

private:
    // An object's members: each key, written without escapes, goes to `onMember` with the
    // position at its value, which `onMember` reads. False for anything else.
    template<typename OnMember>
    bool members(OnMember &&onMember) {
        ++m_pos;
        skipSpace();
        if (take('}'))
            return true;
        do {
            skipSpace();
            QByteArrayView key;
            bool escaped = false;
            if (!text(&key, &escaped) || escaped)
                return false;
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (!onMember(key))
                return false;
            skipSpace();
        } while (take(','));
        return take('}');
    }

    // The outer object: its one list of titles, the rest passed over.
    bool wrapperObject(MediaListWrapper wrapper, QList<MediaItem> *items) {
        const QByteArrayView listKey =
            wrapper == MediaListWrapper::Results ? QByteArrayView("results") : "items";
        bool found = false;
        return members([&](QByteArrayView key) {
            if (key != listKey)
                return skip(1);
            if (found || m_pos == m_end || *m_pos != '[' || !entries(items))
                return false;
            found = true;
            return true;
        });
    }

    bool entries(QList<MediaItem> *items) {
        ++m_pos;
        skipSpace();
        if (take(']'))
            return true;
        do {
            skipSpace();
            // One element that is not an object fails the client's whole list.
            if (m_pos == m_end || *m_pos != '{')
                return false;
            if (!entry(items->emplaceBack()))
                return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    bool entry(MediaItem &item) {
        constexpr int depth = 2;
        Field fields[KeyCount];
        quint32 seen = 0;
        const bool read = members([&](QByteArrayView raw) {
            const Key key = keyOf(raw);
            if (key == NoKey)
                return skip(depth + 1);
            // With a key named twice, QJsonDocument keeps the last value: its call.
            if (seen & (1u << key))
                return false;
            seen |= 1u << key;
            return field(fields[key], key, depth + 1);
        });
        return read && buildItem(fields, item);
    }

    bool field(Field &f, Key key, int depth) {
        if (m_pos == m_end)
            return false;
        const char *start = m_pos;
        switch (*m_pos) {
        case '"':
            f.kind = Field::Str;
            return text(&f.raw, &f.escaped);
        case 't':
            f.kind = Field::True;
            return word("true");
        case 'f':
            f.kind = Field::False;
            return word("false");
        case 'n':
            f.kind = Field::Null;
            return word("null");
        case '[':
            f.kind = Field::Arr;
            if (key == Genres || key == Partes)
                return textList(&f.list, depth);
            if (!skip(depth))
                return false;
            f.raw = QByteArrayView(start, m_pos - start);
            return true;
        case '{':
            f.kind = Field::Obj;
            if (key == Calidades)
                return qualities(f, depth);
            return skip(depth);
        default:
            f.kind = Field::Num;
            return number(&f.number);
        }
    }

    // `jsonTextList`: each element's text form, "" for null, lists and objects.
    bool textList(QStringList *list, int depth) {
        ++m_pos;
        skipSpace();
        if (take(']'))
            return true;
        do {
            skipSpace();
            if (m_pos == m_end)
                return false;
            Field element;
            switch (*m_pos) {
            case '[':
            case '{':
            case 'n':
                if (!skip(depth + 1))
                    return false;
                list->append(QString());
                break;
            default:
                if (!field(element, NoKey, depth + 1))
                    return false;
                list->append(textOf(element).value_or(QString()));
            }
            skipSpace();
        } while (take(','));
        return take(']');
    }

    // The qualities' object: its text for QJsonDocument and its keys in the text's order, left
    // empty when a key comes twice (its order is then in doubt, as for the slow reader).
    bool qualities(Field &f, int depth) {
        const char *start = m_pos;
        bool twice = false;
        const bool read = members([&](QByteArrayView raw) {
            QString label = QString::fromUtf8(raw);
            twice = twice || f.list.contains(label);
            f.list.append(std::move(label));
            return skip(depth + 1);
        });
        if (!read)
            return false;
        if (twice)
            f.list.clear();
        f.raw = QByteArrayView(start, m_pos - start);
        return true;
    }
};

} // namespace
} // namespace list_reader

std::optional<QList<MediaItem>> readMediaItemListFast(QByteArrayView utf8,
                                                      MediaListWrapper wrapper) {
    return list_reader::Reader(utf8).read(wrapper);
}

} // namespace kavex
