#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <mutex>

namespace kavex::demo {

// Draws the catalogue's pictures from their texts alone, so the same title always gets the same
// picture, and keeps the encoded files in memory.
class ImagePainter {
public:
    enum class Kind {
        Poster,  // 2:3, JPEG
        Banner,  // 16:9, JPEG
        Episode, // 16:9 thumbnail, JPEG
        Avatar,  // square, PNG
    };

    struct Picture {
        QByteArray bytes;
        const char *contentType = "image/jpeg";
    };

    // `key` names the picture in the cache; the texts are written on it and choose its colours.
    Picture picture(Kind kind, const QString &key, const QString &title, const QString &subtitle);

private:
    std::mutex m_mutex;
    QHash<QString, Picture> m_cache;
};

} // namespace kavex::demo
