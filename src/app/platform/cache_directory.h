#pragma once

#include <QString>
#include <optional>

namespace kavex {

/// A private per-user directory under `parent` (created with mode 0700 when missing).
/// Returns nullopt, with `problem` set, when the directory is a symlink, is owned by someone
/// else, or cannot be created: callers then work without a disk cache.
std::optional<QString> privateDirectory(const QString &parent, const QString &name,
                                        QString *problem = nullptr);

/// The user's cache directory for this program (XDG cache dir on Linux).
QString userCacheRoot();

} // namespace kavex
