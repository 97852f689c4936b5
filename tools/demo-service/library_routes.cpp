// Per-profile watch history and watchlist ("Mi Lista").

#include "http_helpers.h"
#include "routes.h"

#include <QUrl>
#include <QVariant>

namespace kavex::demo {

namespace {

// Applied after each addition. New entries go to the front, so the oldest are the ones dropped.
constexpr qsizetype kMaxHistory = 100;

// Clients may send an id as a number or as a string. Turning both into text makes 42 and "42"
// equal, and any other JSON type counts as having no id.
QString textOf(const QJsonValue &value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return value.toVariant().toString();
    return {};
}

// "_id" wins when it yields text, and "id" is only the fallback. An item with both is therefore
// known by "_id" alone.
QString watchlistId(const QJsonObject &item) {
    const QString id = textOf(item.value("_id"));
    return id.isEmpty() ? textOf(item.value("id")) : id;
}

// The entry id of a removal: everything after the list's own path, taken from the raw request
// target so that a stream link sent without encoding (slashes, "?" and all) arrives whole.
QString entryIdFromTarget(const httplib::Request &req, const QString &list) {
    // A target ending in "/history/a%2Fb?x=1" gives "a/b?x=1". The parsed path would have lost the
    // part after "?". Decoding happens after the cut, so encoded slashes cannot be taken for the
    // marker.
    const QString target = QString::fromStdString(req.target);
    const QString marker = u'/' + list + u'/';
    const qsizetype at = target.indexOf(marker);
    if (at < 0)
        return {};
    return QUrl::fromPercentEncoding(target.mid(at + marker.size()).toUtf8());
}

bool profileExists(ServiceContext &ctx, const QString &profileId) {
    // Returns a bool so that the pointer into the account state stays inside the callback.
    return ctx.store.read(
        [&](const AccountState &state) { return state.profile(profileId) != nullptr; });
}

// Signed in and the profile exists; answers the request otherwise.
bool admit(ServiceContext &ctx, const httplib::Request &req, httplib::Response &res,
           const QString &profileId) {
    // The session is checked first, so a caller without one does not learn whether the profile
    // exists. On false the handlers must return at once without writing a second answer.
    if (!ctx.requireSession(req, res))
        return false;
    if (!profileExists(ctx, profileId)) {
        sendError(res, 404, QStringLiteral("Perfil no encontrado"));
        return false;
    }
    return true;
}

// Group 1 of the patterns is the profile id. Handlers run long after this function returns, so
// they capture `ctx` by reference and none of the locals.
void registerHistory(httplib::Server &server, ServiceContext &ctx) {
    const std::string list = R"(/api/user/profiles/([^/]+)/history)";

    server.Get(list, [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        // value() gives an empty array for a profile with no history yet, and does not create an
        // entry as the index operator would.
        const QJsonArray history =
            ctx.store.read([&](const AccountState &s) { return s.history.value(profileId); });
        sendJson(res, 200, QJsonObject{{"history", history}});
    });

    server.Post(list, [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        const auto item = jsonObjectBody(req);
        // A body that is not a JSON object leaves rawUrl empty, so both cases end in the same 400
        // and `item` is known to be set below.
        const QString rawUrl = item ? textOf(item->value("rawUrl")) : QString();
        if (rawUrl.isEmpty())
            return sendError(res, 400, QStringLiteral("La entrada necesita \"rawUrl\""));
        const QString mediaId = textOf(item->value("mediaId"));
        ctx.store.change([&](AccountState &state) {
            QJsonArray &history = state.history[profileId];
            // One entry per stream link and per title, like the client keeps it.
            for (qsizetype i = history.size() - 1; i >= 0; --i) {
                // Going backwards keeps the indexes still to visit valid after a removal. A new
                // link with mediaId 7 replaces an older link with mediaId 7. The empty test stops
                // entries without a mediaId from counting as the same title.
                const QJsonObject old = history.at(i).toObject();
                if (textOf(old.value("rawUrl")) == rawUrl ||
                    (!mediaId.isEmpty() && textOf(old.value("mediaId")) == mediaId))
                    history.removeAt(i);
            }
            // Must follow the clean-up, or the new entry would match itself and be removed. A
            // repeated title thus moves to the front.
            history.prepend(*item);
            while (history.size() > kMaxHistory)
                history.removeLast();
        });
        sendJson(res, 200, QJsonObject{{"success", true}});
    });

    server.Delete(list, [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        // Clears the profile's whole list. Having none is still a success.
        ctx.store.change([&](AccountState &state) { state.history.remove(profileId); });
        sendJson(res, 200, QJsonObject{{"success", true}});
    });

    // The pattern needs at least one character after the slash, so it does not overlap with the
    // route that clears the list.
    server.Delete(list + "/(.+)", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        const QString id = entryIdFromTarget(req, QStringLiteral("history"));
        const int removed = ctx.store.change([&](AccountState &state) {
            QJsonArray &history = state.history[profileId];
            int count = 0;
            for (qsizetype i = history.size() - 1; i >= 0; --i) {
                const QJsonObject old = history.at(i).toObject();
                // The id may be either the title's or the link's. No match is not an error: the
                // answer is still 200, with "removed" at 0.
                if (textOf(old.value("mediaId")) == id || textOf(old.value("rawUrl")) == id) {
                    history.removeAt(i);
                    ++count;
                }
            }
            return count;
        });
        sendJson(res, 200, QJsonObject{{"success", true}, {"removed", removed}});
    });
}

// Works like the history routes, but items are matched by watchlistId alone and the list has no
// length limit.
void registerWatchlist(httplib::Server &server, ServiceContext &ctx) {
    const std::string list = R"(/api/user/profiles/([^/]+)/watchlist)";

    server.Get(list, [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        const QJsonArray watchlist =
            ctx.store.read([&](const AccountState &s) { return s.watchlist.value(profileId); });
        sendJson(res, 200, QJsonObject{{"watchlist", watchlist}});
    });

    server.Post(list, [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        const auto item = jsonObjectBody(req);
        const QString id = item ? watchlistId(*item) : QString();
        // Without an id, this item would equal every stored item that has none, and the loop below
        // would remove them.
        if (id.isEmpty())
            return sendError(res, 400, QStringLiteral("El título necesita \"_id\""));
        ctx.store.change([&](AccountState &state) {
            QJsonArray &watchlist = state.watchlist[profileId];
            // Removing the old copy before prepending keeps one item per id and moves a repeated
            // title to the front.
            for (qsizetype i = watchlist.size() - 1; i >= 0; --i) {
                if (watchlistId(watchlist.at(i).toObject()) == id)
                    watchlist.removeAt(i);
            }
            watchlist.prepend(*item);
        });
        sendJson(res, 200, QJsonObject{{"success", true}});
    });

    server.Delete(list + "/(.+)", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString profileId = pathMatch(req, 1);
        if (!admit(ctx, req, res, profileId))
            return;
        const QString id = entryIdFromTarget(req, QStringLiteral("watchlist"));
        const int removed = ctx.store.change([&](AccountState &state) {
            QJsonArray &watchlist = state.watchlist[profileId];
            int count = 0;
            for (qsizetype i = watchlist.size() - 1; i >= 0; --i) {
                // An item stored with "_id" "a" and "id" "b" is removed by "a", not by "b".
                if (watchlistId(watchlist.at(i).toObject()) == id) {
                    watchlist.removeAt(i);
                    ++count;
                }
            }
            return count;
        });
        sendJson(res, 200, QJsonObject{{"success", true}, {"removed", removed}});
    });
}

} // namespace

// The two sets differ in the path segment after the profile id, so the order of registration does
// not matter. `ctx` must outlive the server's use of the handlers.
void registerLibraryRoutes(httplib::Server &server, ServiceContext &ctx) {
    registerHistory(server, ctx);
    registerWatchlist(server, ctx);
}

} // namespace kavex::demo
