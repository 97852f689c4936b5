#include "user_avatar_rules.h"

#include "inline_image_provider.h"

#include <QTextBoundaryFinder>

namespace kavex {

QString UserAvatarRules::initialOf(const QString &name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("U");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

bool UserAvatarRules::isNetworkPhoto(const QString &photoUrl) {
    return photoUrl.startsWith(QLatin1String("http://")) ||
           photoUrl.startsWith(QLatin1String("https://"));
}

QUrl UserAvatarRules::inlinePictureSource(const QString &photoUrl) {
    if (!photoUrl.startsWith(QLatin1String("data:")))
        return {};
    const qsizetype comma = photoUrl.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    return InlineImageProvider::sourceFor(photoUrl.mid(comma + 1));
}

} // namespace kavex
