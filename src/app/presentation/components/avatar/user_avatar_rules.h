#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// What the account's round picture (`UserAvatar`) shows for a photo URL and a name.
class UserAvatarRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The fallback's letter: the first character of the trimmed name in upper case, or "U".
    /// A character is what a reader sees as one (an accented letter, an emoji), never half of it.
    Q_INVOKABLE static QString initialOf(const QString &name);

    /// Where the photo comes from: an empty URL means the fallback. A "data:" URL becomes an
    /// "image://inline/" picture when what follows its first "," is valid Base64; "http://" and
    /// "https://" URLs are loaded as they are; anything else shows the fallback.
    Q_INVOKABLE static QUrl pictureSource(const QString &photoUrl);
    Q_INVOKABLE static bool isNetworkPhoto(const QString &photoUrl);
};

} // namespace kavex
