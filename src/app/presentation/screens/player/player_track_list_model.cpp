#include "presentation/screens/player/player_track_list_model.h"

namespace kavex {

int PlayerTrackListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_tracks.size());
}

QVariant PlayerTrackListModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const PlayerTrack &track = m_tracks.at(index.row());
    switch (role) {
    case IdRole:
        return track.id;
    case TitleRole:
        return track.title;
    case LanguageRole:
        return track.language;
    case CodecRole:
        return track.codec;
    case ChannelsRole:
        return track.channels;
    case TrackRole:
        return QVariant::fromValue(track);
    default:
        return {};
    }
}

QHash<int, QByteArray> PlayerTrackListModel::roleNames() const {
    return {{IdRole, "id"},       {TitleRole, "title"},       {LanguageRole, "language"},
            {CodecRole, "codec"}, {ChannelsRole, "channels"}, {TrackRole, "track"}};
}

bool PlayerTrackListModel::replace(const PlayerTrackList &tracks) {
    if (tracks == m_tracks)
        return false;
    // The engine sends whole lists, with ids that may be reused for other tracks after a new
    // opening: rows are not matched up one by one.
    const bool countChanges = tracks.size() != m_tracks.size();
    beginResetModel();
    m_tracks = tracks;
    endResetModel();
    if (countChanges)
        emit countChanged();
    return true;
}

} // namespace kavex
