// Log redaction: a secret planted in fuzzed text, in each shape redactForLog promises to hide
// (a bearer or basic credential, an Authorization or X-API-Token value, the value of a token,
// code, session_id, secret, password, signature, sig or key field written as a query or JSON
// field, an access value "kavex_sec_<hex>", the query of an http(s) or tg link), never survives:
// - the output does not depend on the secret: the same text with another secret of the same
//   shape gives the same output, so no part of it can be in there;
// - the secret itself is not in the output (unless the fuzzer wrote it into the text around it).
//
// The secrets use characters that cannot end or start a shape of their own (no spaces, quotes,
// delimiters or vowels, so no keyword forms inside one); the second secret swaps each character
// for another of its kind, which keeps every pattern's view of the text but the secret's value.
// The text around it is any text, UTF-8 or raw UTF-16 (unpaired surrogates included).

#include "core/logging/redact.h"
#include "fuzz_check.h"

#include <QStringList>

using namespace kavex;
using kavex::fuzz::ByteReader;

namespace {

enum class Shape { Credential, Header, Field, AccessValue, LinkQuery, Count };

const QString kConsonants = QStringLiteral("bcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRSTVWXYZ");
const QString kDigits = QStringLiteral("0123456789");
const QString kMarks = QStringLiteral("-.~+/%");
const QString kHex = QStringLiteral("0123456789abcdef");
// Query characters besides those above; they map to themselves, so they count as context.
const QString kQueryMarks = QStringLiteral("=&:@!$()*");

// A character of the set that `c` is in, shifted by one within it.
QChar swapped(QChar c, bool hex) {
    for (const QString *set : {hex ? &kHex : &kConsonants, &kDigits, &kMarks}) {
        const qsizetype at = set->indexOf(c);
        if (at >= 0)
            return set->at((at + 1) % set->size());
    }
    return c;
}

QString swappedAll(const QString &secret, bool hex) {
    QString out = secret;
    for (QChar &c : out)
        c = swapped(c, hex);
    return out;
}

// At least eight characters of `alphabet`, chosen by the fuzzer.
QString secretFrom(ByteReader &in, const QString &alphabet) {
    const int length = 8 + in.below(40);
    QString secret;
    for (int i = 0; i < length; ++i)
        secret += alphabet.at(in.byte() % alphabet.size());
    return secret;
}

QString mixedCase(ByteReader &in, QString word) {
    const uint8_t mask = in.byte();
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (mask & (1 << (i % 8)))
            word[i] = (mask & 0x80) ? word.at(i).toUpper() : word.at(i).toLower();
    }
    return word;
}

// A name and the way it is tied to its value, as the field and header patterns read them
// ("token=", "\"token\": \"", "token : '"), all on one line. A field after "?" or "&" is a query
// field, written name=value: in a query a quote or a space would end the field before it, so the
// text before could take the name as part of its own value.
struct Tie {
    QString before; // between name and value
    QString after;  // closes the value
};

Tie tieFrom(ByteReader &in, bool queryField) {
    static const QString spaces[] = {QString(), QStringLiteral(" "), QStringLiteral("\t"),
                                     QStringLiteral(" \t ")};
    static const QString quotes[] = {QString(), QStringLiteral("\""), QStringLiteral("'")};
    const uint8_t choice = in.byte();
    if (queryField)
        return {QStringLiteral("="), QString()};
    const QString nameQuote = quotes[choice % 3];
    const QString valueQuote = quotes[(choice / 3) % 3];
    const QString sign = (choice & 0x40) ? QStringLiteral("=") : QStringLiteral(":");
    return {nameQuote + spaces[(choice >> 4) & 3] + sign + spaces[(choice >> 2) & 3] + valueQuote,
            valueQuote};
}

struct Planted {
    QString head;   // what comes before the secret
    QString secret; // the value that must not survive
    QString tail;   // what closes the shape
    bool hex = false;
};

Planted plant(ByteReader &in, Shape shape, bool queryField) {
    static const QString alphabet = kConsonants + kDigits + kMarks;
    switch (shape) {
    case Shape::Credential: {
        static const QString spaces[] = {QStringLiteral(" "), QStringLiteral("  "),
                                         QStringLiteral("\t"), QStringLiteral(" \t")};
        const QString scheme = in.flag() ? QStringLiteral("Bearer") : QStringLiteral("Basic");
        return {mixedCase(in, scheme) + spaces[in.below(4)], secretFrom(in, alphabet), {}};
    }
    case Shape::Header: {
        const QString name =
            in.flag() ? QStringLiteral("Authorization") : QStringLiteral("X-API-Token");
        const QString cased = mixedCase(in, name);
        const Tie tie = tieFrom(in, queryField);
        return {cased + tie.before, secretFrom(in, alphabet), tie.after};
    }
    case Shape::Field: {
        static const QString names[] = {
            QStringLiteral("token"),         QStringLiteral("access_token"),
            QStringLiteral("refresh_token"), QStringLiteral("code"),
            QStringLiteral("session_id"),    QStringLiteral("secret"),
            QStringLiteral("password"),      QStringLiteral("signature"),
            QStringLiteral("sig"),           QStringLiteral("key"),
        };
        const QString name = mixedCase(in, names[in.below(std::size(names))]);
        const Tie tie = tieFrom(in, queryField);
        return {name + tie.before, secretFrom(in, alphabet), tie.after};
    }
    case Shape::AccessValue:
        return {QStringLiteral("kavex_sec_"), secretFrom(in, kHex), {}, true};
    case Shape::LinkQuery:
    case Shape::Count:
        break;
    }
    static const QString schemes[] = {QStringLiteral("https"), QStringLiteral("http"),
                                      QStringLiteral("tg")};
    static const QString places[] = {QStringLiteral("cdn.example.net/v/faro.mp4"),
                                     QStringLiteral("resolve"), QStringLiteral("127.0.0.1:8080/dl"),
                                     QStringLiteral("svc.example/api/auth/qr/check")};
    const QString head =
        mixedCase(in, schemes[in.below(3)]) + QStringLiteral("://") + places[in.below(4)] + u'?';
    return {head, secretFrom(in, alphabet + kQueryMarks), {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ByteReader in(data, size);
    const auto shape = Shape(in.below(int(Shape::Count)));
    // What separates the shape from the text before it: it ends any value there, or it starts a
    // query field.
    static const QString separators[] = {QStringLiteral(" "),  QStringLiteral("?"),
                                         QStringLiteral("&"),  QStringLiteral("{\""),
                                         QStringLiteral(", "), QStringLiteral("\n")};
    QString separator = separators[in.below(std::size(separators))];
    const QString before = in.text(200);
    // Text before that ends in an empty field ("code: ", "Bearer ") takes the word after it as
    // its value, for a reader of the log as much as for the patterns: the shape is then part of
    // that value, not a shape of its own. It starts a new line instead, which ends every value.
    const QString probe = QStringLiteral("zqzq");
    if (!redactForLog(before + separator + probe).endsWith(probe))
        separator = QStringLiteral("\n");
    const QString after = in.text(200);
    const Planted planted = plant(in, shape, separator == u"?" || separator == u"&");

    const auto textWith = [&](const QString &secret) {
        return before + separator + planted.head + secret + planted.tail + after;
    };
    const QString text = textWith(planted.secret);
    const QString output = redactForLog(text);
    const QString other = redactForLog(textWith(swappedAll(planted.secret, planted.hex)));
    const auto shown = [&] {
        return QStringLiteral("text:   %1\noutput: %2\nother:  %3").arg(text, output, other);
    };
    KAVEX_FUZZ_CHECK(output == other, shown());
    if (!before.contains(planted.secret) && !after.contains(planted.secret))
        KAVEX_FUZZ_CHECK(!output.contains(planted.secret), shown());
    return 0;
}
