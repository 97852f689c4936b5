#include "core/theme/apple_tv_theme.h"

#include <QFontDatabase>

namespace kavex {

QString AppleTvTheme::fontFamily() {
    // Inter is close to the system face of the platform the look comes from; fall back to the
    // default sans face where it is not installed.
    static const QString family =
        QFontDatabase::families().contains(QStringLiteral("Inter"))
            ? QStringLiteral("Inter")
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

QVariantMap AppleTvTheme::style(int size, int weight, double spacing, const QColor &color) {
    return {{QStringLiteral("size"), size},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("spacing"), spacing},
            {QStringLiteral("color"), color}};
}

} // namespace kavex
