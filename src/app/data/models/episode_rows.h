#pragma once

#include "data/models/episode.h"
#include "data/models/media_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavex {

/// Captions the service gave episodes, keyed by `episodeCaptionKey` of their source URL. Lets
/// rows built from a bare list of URLs show captions learned earlier.
using EpisodeCaptions = QHash<QString, QString>;

/// Source URLs that differ only by surrounding spaces share a caption.
inline QString episodeCaptionKey(const QString &sourceUrl) {
    return sourceUrl.trimmed();
}

/// Remembers the episode's caption under its source URL when both are there (a later episode
/// with the same URL wins).
void rememberEpisodeCaption(EpisodeCaptions &captions, const Episode &episode);

/// Rows for the `partes` of a season or a quality, built without asking the service. Titles
/// come from known captions, else "Episodio N" (series) or "Parte N" (movies); thumbnails point
/// at the service's "/thumb" endpoint with the URL, unchanged, in Base64url.
QList<Episode> buildEpisodesSync(const QStringList &urls, bool isSeries,
                                 const EpisodeCaptions &captions, const QString &baseUrl);

} // namespace kavex
