#include "core/logging/redact.h"

#include <QRegularExpression>

namespace kavex {

QString redactForLog(const QString &text) {
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer|Basic)\s+[^\s"',;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression header(
        QStringLiteral(R"(\b(Authorization|X-API-Token)(["']?\s*[:=]\s*["']?)[^\s"',;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(
        QStringLiteral(
            R"re(\b(\w*token|code|session_id|secret|password|signature|sig|key)(["']?\s*[:=]\s*["']?)[^\s"'&,;}]+)re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression urlQuery(
        QStringLiteral(R"(((?:https?|tg)://[^\s?"']+)\?[^\s"']*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression accessValue(QStringLiteral(R"(\bkavex_sec_[0-9a-f]+)"));

    QString out = text;
    out.replace(bearer, QStringLiteral("\\1 <redacted>"));
    out.replace(header, QStringLiteral("\\1\\2<redacted>"));
    out.replace(urlQuery, QStringLiteral("\\1?<redacted>"));
    out.replace(field, QStringLiteral("\\1\\2<redacted>"));
    out.replace(accessValue, QStringLiteral("<redacted>"));
    return out;
}

} // namespace kavex
