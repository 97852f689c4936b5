#include "core/logging/redact.h"

#include <QRegularExpression>

namespace kavex {

namespace {

// QRegularExpression matches nothing at all in text that is not valid UTF-16, so one unpaired
// surrogate (a "\ud800" escape in a link the service sent) would let every secret through.
QString withoutLoneSurrogates(const QString &text) {
    if (QStringView(text).isValidUtf16())
        return text;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (out.at(i).isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

} // namespace

QString redactForLog(const QString &text) {
    // A value is looked for on the line of its name only: an empty field at the end of a line
    // ("Authorization:") would otherwise take the next line's first word as its value and leave
    // the value that follows that word.
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer|Basic)[ \t]+[^\s"',;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression header(
        QStringLiteral(R"(\b(Authorization|X-API-Token)(["']?[ \t]*[:=][ \t]*["']?)[^\s"',;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(
        QStringLiteral(
            R"re(\b(\w*token|code|session_id|secret|password|signature|sig|key)(["']?[ \t]*[:=][ \t]*["']?)[^\s"'&,;}]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression urlQuery(
        QStringLiteral(R"(((?:https?|tg)://[^\s?"']+)\?[^\s"']*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression accessValue(QStringLiteral(R"(\bkavex_sec_[0-9a-f]+)"));

    QString out = withoutLoneSurrogates(text);
    out.replace(bearer, QStringLiteral("\\1 <redacted>"));
    out.replace(header, QStringLiteral("\\1\\2<redacted>"));
    out.replace(urlQuery, QStringLiteral("\\1?<redacted>"));
    out.replace(field, QStringLiteral("\\1\\2<redacted>"));
    out.replace(accessValue, QStringLiteral("<redacted>"));
    return out;
}

} // namespace kavex
