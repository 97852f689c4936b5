/*
 * Finds or creates a directory meant for the current user alone and gives back its path, or the
 * reason it cannot be used. On Unix the entry's own lstat data is checked for type, then owner,
 * then mode; elsewhere Qt's file calls do a shorter version of this.
 */
#include "platform/cache_directory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kavex {

std::optional<QString> privateDirectory(const QString &parent, const QString &name,
                                        QString *problem) {
    const auto fail = [problem](const QString &why) -> std::optional<QString> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QString path = QDir(parent).filePath(name);
    if (!QDir().mkpath(parent))
        return fail(QStringLiteral("cannot create ") + parent);

#if defined(Q_OS_UNIX)
    // lstat so that a symlink planted at the path is seen as a symlink, not followed.
    struct stat info {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &info) != 0) {
        // mkdir fails if anything has appeared at the path since the first lstat, so such an entry
        // is not adopted. The second lstat fills `info` for the checks below.
        if (::mkdir(native.constData(), 0700) != 0 || ::lstat(native.constData(), &info) != 0)
            return fail(QStringLiteral("cannot create ") + path);
    }
    if (S_ISLNK(info.st_mode))
        return fail(path + QStringLiteral(" is a symbolic link"));
    if (!S_ISDIR(info.st_mode))
        return fail(path + QStringLiteral(" is not a directory"));
    if (info.st_uid != ::geteuid())
        return fail(path + QStringLiteral(" belongs to another user"));
    // chmod follows symlinks, so it comes after the link and owner checks. A directory at 0755 is
    // narrowed to 0700; one already at 0700 is left alone.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return fail(QStringLiteral("cannot restrict ") + path);
#else
    const QFileInfo info(path);
    if (info.isSymLink())
        return fail(path + QStringLiteral(" is a symbolic link"));
    if (!info.exists() && !QDir().mkpath(path))
        return fail(QStringLiteral("cannot create ") + path);
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    return path;
}

QString userCacheRoot() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

} // namespace kavex
