#pragma once

#include <QString>

namespace kavex {

/// Text of a position or duration: "05:07" under an hour, "1:02:09" from one hour on. Negative
/// durations read as zero.
QString formatPlayerDuration(qint64 ms);

/// Resolution label of the tracks chip from the picture size; 0 stands for a side not known.
QString videoResolutionLabel(int width, int height);

/// The resolution label with what the stream carries: " • Dual Audio • Sub", " • Dual Audio",
/// " • Sub" or " • Audio", counting real tracks only.
QString videoBadgeLabel(const QString &resolutionLabel, int realAudioTracks,
                        int realSubtitleTracks);

/// A speed as a real with at least one decimal and "x": "1.0x", "1.25x", "2.0x".
QString playbackRateText(double rate);

} // namespace kavex
