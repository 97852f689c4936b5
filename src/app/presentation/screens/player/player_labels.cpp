/*
 * Stateless text helpers for the player's labels: times, picture size, track badge and speed. Each
 * builds its text from the arguments alone, and out-of-range input falls back to a plain label or
 * zero.
 */
#include "presentation/screens/player/player_labels.h"

namespace kavex {

QString formatPlayerDuration(qint64 ms) {
    // Part seconds are dropped: 3,729,999 ms gives 3729 seconds, then 1 hour, 62 - 60 = 2 minutes
    // and 3729 - 3720 = 9 seconds, shown as "1:02:09".
    const qint64 totalSeconds = qMax<qint64>(0, ms) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 - 60 * hours;
    const qint64 seconds = totalSeconds - 60 * (totalSeconds / 60);
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(minutes, 2, 10, QLatin1Char('0'))
                                       .arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesSeconds : minutesSeconds;
}

QString videoResolutionLabel(int width, int height) {
    if (width <= 0 && height <= 0)
        return QStringLiteral("HD");
    const int w = qMax(0, width);
    const int h = qMax(0, height);
    // One side reaching its limit is enough, so cropped films keep their class: 1920x800 fails on
    // height but passes the 1900 width test and reads "1080p". The tests must run from largest to
    // smallest, as a 4K picture would pass all the later ones.
    if (w >= 3800 || h >= 2100)
        return QStringLiteral("4K");
    if (w >= 2500 || h >= 1400)
        return QStringLiteral("2K");
    if (w >= 1900 || h >= 1000)
        return QStringLiteral("1080p");
    if (w >= 1260 || h >= 700)
        return QStringLiteral("720p");
    if (w >= 840 || h >= 470)
        return QStringLiteral("480p");
    // The width is known but small and the height is not, so there is no number to print.
    if (h < 1)
        return QStringLiteral("HD");
    return QString::number(h) + u'p';
}

QString videoBadgeLabel(const QString &resolutionLabel, int realAudioTracks,
                        int realSubtitleTracks) {
    // A single audio track adds nothing by itself: with no subtitles the label ends in " • Audio".
    const bool dualAudio = realAudioTracks >= 2;
    const bool subtitles = realSubtitleTracks >= 1;
    if (dualAudio && subtitles)
        return resolutionLabel + QStringLiteral(" • Dual Audio • Sub");
    if (dualAudio)
        return resolutionLabel + QStringLiteral(" • Dual Audio");
    if (subtitles)
        return resolutionLabel + QStringLiteral(" • Sub");
    return resolutionLabel + QStringLiteral(" • Audio");
}

QString playbackRateText(double rate) {
    // The 'g' format drops trailing zeros, so 1.0 arrives as "1" and needs ".0" added, while 1.25
    // is left alone. Text with an exponent is not extended.
    QString text = QString::number(rate, 'g', 6);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text + u'x';
}

} // namespace kavex
