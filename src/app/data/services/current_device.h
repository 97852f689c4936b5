#pragma once

#include <QString>

namespace kavex {

/// How this computer names itself in the account's device list: the desktop system it runs on,
/// so a user with several computers can tell them apart.
inline QString currentDeviceName() {
#if defined(Q_OS_MACOS)
    return QStringLiteral("macOS (Escritorio)");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows (Escritorio)");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux (Escritorio)");
#else
    return QStringLiteral("Computadora (Escritorio)");
#endif
}

} // namespace kavex
