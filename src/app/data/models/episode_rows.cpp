/*
 * Builds episode rows from bare source URLs, filling in captions collected earlier from full
 * episodes. Storing and looking up both go through `episodeCaptionKey`, so spaces around either
 * URL do not prevent a match.
 */
#include "data/models/episode_rows.h"

#include <QByteArray>

namespace kavex {

void rememberEpisodeCaption(EpisodeCaptions &captions, const Episode &episode) {
    // An episode without a caption, or with an empty one, leaves a caption learned earlier in
    // place.
    if (episode.rawUrl && episode.caption && !episode.caption->isEmpty())
        captions.insert(episodeCaptionKey(*episode.rawUrl), *episode.caption);
}

QList<Episode> buildEpisodesSync(const QStringList &urls, bool isSeries,
                                 const EpisodeCaptions &captions, const QString &baseUrl) {
    QList<Episode> rows;
    rows.reserve(urls.size());
    const QString thumbPrefix = baseUrl + QLatin1String("/thumb?url=");
    for (int i = 0; i < urls.size(); ++i) {
        const QString &url = urls.at(i);
        // Duration and stream URL stay absent, since a bare URL tells neither.
        Episode row;
        // The index counts from 0 but the names from 1: the first URL gets index 0 and "Episodio
        // 1".
        row.index = i;
        row.rawUrl = url;
        const auto known = captions.constFind(episodeCaptionKey(url));
        if (known != captions.constEnd())
            row.caption = known.value();
        if (row.caption && !row.caption->isEmpty())
            row.title = *row.caption;
        else
            row.title =
                (isSeries ? QStringLiteral("Episodio %1") : QStringLiteral("Parte %1")).arg(i + 1);
        // The URL is encoded exactly as given (untrimmed): the service looks the file up by it.
        row.thumbnail =
            thumbPrefix + QString::fromLatin1(url.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
        rows.append(row);
    }
    return rows;
}

} // namespace kavex
