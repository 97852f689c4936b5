#pragma once

#include "player/player_track.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// One of the engine's track lists (audio or subtitles) as rows for the player's views, the two
/// choices that are not tracks ("auto", "no") included. The engine reports its whole list each
/// time anything in it changes, so a report equal to the rows shown changes nothing.
class PlayerTrackListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the player's tracks")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        LanguageRole,
        CodecRole,
        ChannelsRole,
        TrackRole, // the whole entry, to hand back when one is chosen
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_tracks.size()); }
    const PlayerTrackList &tracks() const { return m_tracks; }
    /// Entries that are tracks of the stream.
    int realCount() const { return realTrackCount(m_tracks); }
    /// True when the rows changed.
    bool replace(const PlayerTrackList &tracks);

signals:
    void countChanged();

private:
    PlayerTrackList m_tracks;
};

} // namespace kavex
