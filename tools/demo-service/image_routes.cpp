// Posters, banners, episode thumbnails, avatars and thumbnails of bare stream links.

#include "http_helpers.h"
#include "routes.h"

namespace kavex::demo {

namespace {

// Browsers may reuse a picture for a day (86400 seconds) without asking, so a change in the
// drawing can take that long to show.
void sendPicture(httplib::Response &res, const ImagePainter::Picture &picture) {
    res.status = 200;
    res.set_header("Cache-Control", "public, max-age=86400");
    res.set_content(picture.bytes.constData(), size_t(picture.bytes.size()), picture.contentType);
}

// The label is the subtitle of posters and banners, so it also feeds the hash that picks their
// colours. Season 2 gives "Temporada 2", and a season of 0 or less marks a film.
QString kindLabel(const CatalogEntry &entry) {
    if (entry.season > 0)
        return QStringLiteral("Temporada %1").arg(entry.season);
    return QStringLiteral("Película");
}

QString titleOf(const CatalogEntry &entry) {
    return QString::fromUtf8(entry.data->title);
}

} // namespace

// The handlers keep a reference to `ctx`, which must outlive the server's use of them. Each route
// starts its cache key with its own word, so pictures of different kinds never share an entry.
void registerImageRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Get(R"(/images/(poster|banner)/([A-Za-z0-9]+)\.jpg)", [&ctx](const httplib::Request &req,
                                                                        httplib::Response &res) {
        const CatalogEntry *entry = ctx.catalogue.entry(pathMatch(req, 2));
        if (!entry)
            return sendError(res, 404, QStringLiteral("Imagen no encontrada"));
        // The pattern admits just two words, so whatever is not "poster" is a banner.
        const bool poster = pathMatch(req, 1) == QStringLiteral("poster");
        const auto kind = poster ? ImagePainter::Kind::Poster : ImagePainter::Kind::Banner;
        sendPicture(res, ctx.images.picture(kind, pathMatch(req, 1) + u':' + entry->id,
                                            titleOf(*entry), kindLabel(*entry)));
    });

    server.Get(R"(/images/episode/([A-Za-z0-9]+)/(\d+)\.jpg)",
               [&ctx](const httplib::Request &req, httplib::Response &res) {
                   const CatalogEntry *entry = ctx.catalogue.entry(pathMatch(req, 1));
                   const int number = pathMatch(req, 2).toInt();
                   // Episodes count from 1. A number too large for int converts to 0 and is
                   // refused here as well, and the null test must come before the entry's parts
                   // are read.
                   if (!entry || number < 1 || number > entry->partes.size())
                       return sendError(res, 404, QStringLiteral("Imagen no encontrada"));
                   const QString key = QStringLiteral("episode:%1:%2").arg(entry->id).arg(number);
                   sendPicture(res, ctx.images.picture(ImagePainter::Kind::Episode, key,
                                                       ctx.catalogue.episodeCaption(*entry, number),
                                                       titleOf(*entry)));
               });

    server.Get(R"(/images/avatar/([A-Za-z0-9_-]+)\.png)", [&ctx](const httplib::Request &req,
                                                                 httplib::Response &res) {
        // The id in the path only selects the cache entry. The initial and colours come from the
        // demo user's first name, so different ids give the same picture.
        const QString name = demoUserJson({}).value("first_name").toString();
        sendPicture(res,
                    ctx.images.picture(ImagePainter::Kind::Avatar,
                                       QStringLiteral("avatar:") + pathMatch(req, 1), name, {}));
    });

    // The client names the thumbnail of a bare stream link by the link itself, in Base64url.
    server.Get("/thumb", [&ctx](const httplib::Request &req, httplib::Response &res) {
        // A missing parameter reads as empty text, which does not decode, so it gets the same 400
        // as malformed Base64url.
        const auto decoded = decodeBase64Url(queryParam(req, "url"));
        if (!decoded)
            return sendError(res, 400, QStringLiteral("Parámetro \"url\" no válido"));
        const QString link = QString::fromUtf8(*decoded);
        // An unknown link is not an error: target and entry stay null and the generic preview
        // texts are drawn. A known one gives, for example, "Episodio 3" over the title, or "Parte
        // 3" for a film.
        const StreamTarget *target = ctx.catalogue.stream(link);
        const CatalogEntry *entry = target ? ctx.catalogue.entry(target->entryId) : nullptr;
        QString title = QStringLiteral("Vista previa");
        QString subtitle = QStringLiteral("KAVEX");
        if (entry) {
            title =
                QStringLiteral("%1 %2")
                    .arg(entry->season > 0 ? QStringLiteral("Episodio") : QStringLiteral("Parte"))
                    .arg(target->number);
            subtitle = titleOf(*entry);
        }
        // Keyed by the trimmed link: links that differ only by spaces show the same picture.
        sendPicture(res,
                    ctx.images.picture(ImagePainter::Kind::Episode,
                                       QStringLiteral("thumb:") + link.trimmed(), title, subtitle));
    });
}

} // namespace kavex::demo
