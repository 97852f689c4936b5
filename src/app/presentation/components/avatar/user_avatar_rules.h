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

    /// "http://" and "https://" photos are loaded through the image loader.
    Q_INVOKABLE static bool isNetworkPhoto(const QString &photoUrl);

    /// For a "data:" photo whose text after the first "," is valid Base64, the "image://inline/"
    /// URL that shows it; otherwise (including every other scheme) an empty URL: the fallback.
    Q_INVOKABLE static QUrl inlinePictureSource(const QString &photoUrl);
};

} // namespace kavex
