// Listings, search and title detail. These need the API key but no signed-in user.

#include "http_helpers.h"
#include "routes.h"

namespace kavex::demo {

namespace {

constexpr int kDefaultLimit = 20;
constexpr int kMaxLimit = 100;
// Search has no limit parameter, so its page size is fixed.
constexpr int kSearchPageSize = 20;

// Clamps numbers that are out of range instead of rejecting them, and uses the fallback for
// missing text or text that does not fit an int. For the listing limit, 500 becomes 100, 0 becomes
// 1 and "abc" becomes 20.
int intParam(const httplib::Request &req, const char *name, int fallback, int low, int high) {
    bool ok = false;
    const int value = queryParam(req, name).toInt(&ok);
    return ok ? qBound(low, value, high) : fallback;
}

// Only "true", in whatever case, and "1" turn the filter on; a missing or different value leaves
// it off.
bool kidsParam(const httplib::Request &req) {
    const QString value = queryParam(req, "kids").trimmed().toLower();
    return value == QStringLiteral("true") || value == QStringLiteral("1");
}

// Returns null after it has already sent the 404, so a caller must then leave the response alone.
const CatalogEntry *entryOrNotFound(ServiceContext &ctx, const httplib::Request &req,
                                    httplib::Response &res) {
    const CatalogEntry *entry = ctx.catalogue.entry(pathMatch(req, 1));
    if (!entry)
        sendError(res, 404, QStringLiteral("Contenido no encontrado"));
    return entry;
}

} // namespace

void registerCatalogRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Get("/api/contents", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const int limit = intParam(req, "limit", kDefaultLimit, 1, kMaxLimit);
        const int page = intParam(req, "page", 1, 1, 100000);
        // Page and limit count titles, not items. A series adds one item for each season, so a
        // page of 20 titles can hold more than 20 items.
        const auto result = ctx.catalogue.contents(
            queryParam(req, "type"), queryParam(req, "genre"), kidsParam(req), page, limit);
        // The page count rounds up: 41 titles at 20 a page give (41 + 19) / 20 = 3, and no titles
        // give 0. The lower bound of 1 on limit rules out a division by zero.
        sendJson(res, 200,
                 QJsonObject{{"items", result.items},
                             {"page", page},
                             {"limit", limit},
                             {"total", result.totalTitles},
                             {"total_pages", (result.totalTitles + limit - 1) / limit}});
    });

    server.Get("/api/top10", [&ctx](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, 200, ctx.catalogue.top10(kidsParam(req)));
    });

    server.Get("/api/hero", [&ctx](const httplib::Request &req, httplib::Response &res) {
        sendJson(res, 200, ctx.catalogue.hero(kidsParam(req)));
    });

    server.Get("/api/genres", [&ctx](const httplib::Request &, httplib::Response &res) {
        sendJson(res, 200,
                 QJsonObject{{"genres", QJsonArray::fromStringList(ctx.catalogue.genres())}});
    });

    server.Get("/api/search", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const int page = intParam(req, "page", 1, 1, 100000);
        // A blank query is no error: it gives an empty result list with status 200.
        const auto result = ctx.catalogue.search(queryParam(req, "q"), queryParam(req, "type"),
                                                 kidsParam(req), page, kSearchPageSize);
        sendJson(
            res, 200,
            QJsonObject{{"results", result.items}, {"page", page}, {"total", result.totalTitles}});
    });

    // The id pattern stops at a slash and the whole path has to match, so this route does not
    // swallow the seasons and episodes routes below.
    server.Get(R"(/api/detail/([^/]+))",
               [&ctx](const httplib::Request &req, httplib::Response &res) {
                   if (const CatalogEntry *entry = entryOrNotFound(ctx, req, res))
                       sendJson(res, 200, ctx.catalogue.entryJson(*entry));
               });

    server.Get(R"(/api/detail/([^/]+)/seasons)", [&ctx](const httplib::Request &req,
                                                        httplib::Response &res) {
        // A movie is found but has no seasons, so it answers 200 with an empty list rather than
        // 404.
        if (const CatalogEntry *entry = entryOrNotFound(ctx, req, res))
            sendJson(res, 200, QJsonObject{{"seasons", ctx.catalogue.seasonsJson(*entry)}});
    });

    server.Get(R"(/api/detail/([^/]+)/episodes)", [&ctx](const httplib::Request &req,
                                                         httplib::Response &res) {
        // The list is also empty for a movie, unless its parts carry captions.
        if (const CatalogEntry *entry = entryOrNotFound(ctx, req, res))
            sendJson(res, 200, QJsonObject{{"episodes", ctx.catalogue.episodesJson(*entry)}});
    });
}

} // namespace kavex::demo
