/*
 * Holds the dark theme as compile-time constants and serves it to QML through a singleton. C++ can
 * read the theme namespace directly, while QML reads properties whose static getters wrap the same
 * constants, so both sides follow one edit. The properties are CONSTANT and have no change signal,
 * so bindings would not follow a value that changed at run time; the getters must keep giving the
 * same result. Text styles go through style(), which packs size, weight, letter spacing and colour
 * into one map.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex::theme {
// The dark theme every page uses; C++ and QML read the same values.
inline constexpr QRgb accent = 0x007AFF;    // primary and secondary
inline constexpr QRgb lightBlue = 0x64D2FF; // badges
inline constexpr QRgb error = 0xCF6679;
inline constexpr QRgb surface = 0x0A0A0C; // also the empty-picture colour
inline constexpr QRgb background = 0x121212;
inline constexpr QRgb card = 0x141416;
inline constexpr QRgb secondaryText = 0x8E8E93;
inline constexpr QRgb page = 0x000000;
inline constexpr int cardRadius = 14;
inline constexpr int themeAnimationMs = 200;
} // namespace kavex::theme

namespace kavex {

/// QML face of the theme: colours, text styles and the shared glass look.
class AppleTvTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor lightBlue READ lightBlue CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onAccent CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor emptyPicture READ surface CONSTANT)
    Q_PROPERTY(QColor secondaryText READ secondaryText CONSTANT)
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int animationMs READ animationMs CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // Text styles: size, weight, letter spacing.
    Q_PROPERTY(QVariantMap displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QVariantMap displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(QVariantMap titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QVariantMap titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QVariantMap bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QVariantMap bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QVariantMap bodySmall READ bodySmall CONSTANT)

public:
    using QObject::QObject;

    // The constants leave the alpha byte at zero, but QColor's QRgb constructor ignores alpha, so
    // 0x007AFF comes out opaque. The theme:: prefix is needed because the bare name would mean the
    // getter itself.
    static QColor accent() { return QColor(theme::accent); }
    // The onError property reads this getter as well, so a change here alters both.
    static QColor onAccent() { return Qt::black; }
    static QColor lightBlue() { return QColor(theme::lightBlue); }
    static QColor error() { return QColor(theme::error); }
    static QColor surface() { return QColor(theme::surface); }
    static QColor background() { return QColor(theme::background); }
    static QColor card() { return QColor(theme::card); }
    static QColor secondaryText() { return QColor(theme::secondaryText); }
    static QColor page() { return QColor(theme::page); }
    static QColor text() { return Qt::white; }
    static int cardRadius() { return theme::cardRadius; }
    static int animationMs() { return theme::themeAnimationMs; }
    static QString fontFamily();

    // Only the two display styles tighten their letter spacing; the styles below pass 0.
    static QVariantMap displayLarge() { return style(34, 700, -0.5, text()); }
    static QVariantMap displayMedium() { return style(28, 700, -0.3, text()); }
    static QVariantMap titleLarge() { return style(22, 600, 0, text()); }
    static QVariantMap titleMedium() { return style(18, 600, 0, text()); }
    static QVariantMap bodyLarge() { return style(16, 400, 0, text()); }
    static QVariantMap bodyMedium() { return style(14, 400, 0, secondaryText()); }
    static QVariantMap bodySmall() { return style(12, 400, 0, secondaryText()); }

private:
    // The map's keys are "size", "weight", "spacing" and "color", which QML looks up by name, so
    // renaming one breaks its readers without a C++ compile error.
    static QVariantMap style(int size, int weight, double spacing, const QColor &color);
};

} // namespace kavex
