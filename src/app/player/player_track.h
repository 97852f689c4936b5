#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// One entry of the engine's audio or subtitle list. The lists begin with two entries that are
/// not tracks of the stream: the automatic choice (id "auto") and the off choice (id "no").
/// Empty text stands for a field the stream does not carry.
struct PlayerTrack {
    Q_GADGET
    QML_VALUE_TYPE(playerTrack)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString language MEMBER language)
    Q_PROPERTY(QString codec MEMBER codec)
    Q_PROPERTY(QString channels MEMBER channels)

public:
    QString id;
    QString title;
    QString language;
    QString codec;
    QString channels; // audio only: the demuxer's channel layout ("stereo", "5.1(side)", "6")

    static PlayerTrack automatic() { return {QStringLiteral("auto"), {}, {}, {}, {}}; }
    static PlayerTrack off() { return {QStringLiteral("no"), {}, {}, {}, {}}; }
    bool isReal() const { return id != u"auto" && id != u"no"; }

    friend bool operator==(const PlayerTrack &, const PlayerTrack &) = default;
};

using PlayerTrackList = QList<PlayerTrack>;

/// Entries of `tracks` that are tracks of the stream.
inline int realTrackCount(const PlayerTrackList &tracks) {
    int count = 0;
    for (const PlayerTrack &track : tracks)
        count += track.isReal();
    return count;
}

} // namespace kavex

Q_DECLARE_METATYPE(kavex::PlayerTrack)
