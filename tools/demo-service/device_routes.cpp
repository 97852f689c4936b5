// The devices signed in to the account: list, remote sign-out, linking by code, self-report.

#include "http_helpers.h"
#include "routes.h"

#include <QDateTime>
#include <algorithm>

namespace kavex::demo {

namespace {

// Reduces whatever the client sent to one of six known words. " TV " becomes "tv"; an unknown
// word, a missing field or a value that is not a string becomes "other".
QString deviceType(const QJsonObject &body) {
    // Entries must be lower case, because the input is lowered before the lookup.
    static const QStringList known = {"tv", "tablet", "mobile", "desktop", "web", "other"};
    const QString type = body.value("device_type").toString().trimmed().toLower();
    return known.contains(type) ? type : QStringLiteral("other");
}

// Trims before testing for emptiness, so a name of spaces alone also gets the fallback. Longer
// names are cut to their first 60 UTF-16 units.
QString deviceName(const QJsonObject &body) {
    const QString name = body.value("device_name").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("Dispositivo KAVEX") : name.left(60);
}

// Leaves out the session token, which would let a reader of the list act as that device. The
// caller supplies the current flag, since a session cannot tell who is asking.
QJsonObject deviceJson(const Session &session, bool current) {
    // The service writes creation times as ISO text and activity as seconds since the epoch.
    return {{"device_id", session.deviceId},
            {"device_name", session.name},
            {"device_type", session.type},
            {"created_at",
             QDateTime::fromMSecsSinceEpoch(session.createdMs, Qt::UTC).toString(Qt::ISODate)},
            {"last_active", session.lastActiveMs / 1000},
            {"is_current", current}};
}

} // namespace

// The handlers keep a reference to ctx and run on worker threads, so ctx must outlive the server.
// DemoService ensures this by declaring its context before the server, which destroys it
// afterwards.
void registerDeviceRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Get("/api/auth/devices", [&ctx](const httplib::Request &req, httplib::Response &res) {
        // On failure requireSession() has already written the 401 answer, so the handler just
        // returns.
        const auto me = ctx.requireSession(req, res);
        if (!me)
            return;
        // Takes a copy, so sorting leaves the stored order untouched.
        QList<Session> sessions = ctx.store.read([](const AccountState &s) { return s.sessions; });
        std::stable_sort(sessions.begin(), sessions.end(), [&](const Session &a, const Session &b) {
            // If exactly one of the two is the caller's session, it goes first whatever its
            // activity. With the caller at 100 and others at 200 and 300, the order is 100, 300,
            // 200.
            if ((a.token == me->token) != (b.token == me->token))
                return a.token == me->token;
            return a.lastActiveMs > b.lastActiveMs;
        });
        QJsonArray devices;
        for (const Session &session : sessions)
            devices.append(deviceJson(session, session.token == me->token));
        sendJson(res, 200, QJsonObject{{"devices", devices}});
    });

    server.Post("/api/auth/devices/revoke", [&ctx](const httplib::Request &req,
                                                   httplib::Response &res) {
        const auto me = ctx.requireSession(req, res);
        if (!me)
            return;
        const auto body = jsonObjectBody(req);
        // A missing or malformed body and a field that is not a string all end up as an empty id,
        // answered with 400 below.
        const QString deviceId = body ? body->value("device_id").toString().trimmed() : QString();
        if (deviceId.isEmpty()) {
            return sendJson(
                res, 400,
                QJsonObject{{"success", false}, {"error", QStringLiteral("Falta el dispositivo")}});
        }
        // Checked before the store is touched, so a refused request changes nothing.
        if (deviceId == me->deviceId) {
            return sendJson(res, 400,
                            QJsonObject{{"success", false},
                                        {"error", QStringLiteral("No puedes cerrar desde aquí la "
                                                                 "sesión de este dispositivo")}});
        }
        // Removes every session with this id and learns in the same step whether there was one.
        // Repeating a successful request therefore gives 404.
        const bool removed = ctx.store.change([&](AccountState &state) {
            return state.sessions.removeIf(
                       [&](const Session &s) { return s.deviceId == deviceId; }) > 0;
        });
        if (!removed) {
            return sendJson(res, 404,
                            QJsonObject{{"success", false},
                                        {"error", QStringLiteral("Dispositivo no encontrado")}});
        }
        sendJson(res, 200,
                 QJsonObject{{"success", true},
                             {"message", QStringLiteral("Sesión remota cerrada exitosamente")}});
    });

    server.Post("/api/auth/activate/confirm", [&ctx](const httplib::Request &req,
                                                     httplib::Response &res) {
        // The session only serves as a gate here; none of its data goes into the confirmation.
        if (!ctx.requireSession(req, res))
            return;
        const auto body = jsonObjectBody(req);
        const QString code = body ? body->value("code").toString() : QString();
        // Also protects the uses of *body below: without a body the code is empty and the handler
        // leaves here.
        if (code.trimmed().isEmpty()) {
            return sendJson(
                res, 400,
                QJsonObject{{"success", false}, {"message", QStringLiteral("Falta el código")}});
        }
        // Kept in a variable so that the answer shows the cleaned name that was passed on, not the
        // raw input.
        const QString name = deviceName(*body);
        if (!confirmPendingSignIn(ctx, normaliseActivationCode(code), name, deviceType(*body))) {
            return sendJson(res, 404,
                            QJsonObject{{"success", false},
                                        {"message", QStringLiteral("Código inválido o expirado")}});
        }
        sendJson(res, 200,
                 QJsonObject{{"success", true},
                             {"device_name", name},
                             {"message", QStringLiteral("Dispositivo vinculado")}});
    });

    // Overwrites both name and type on each call. An empty object {} is valid and resets them to
    // the fallback name and "other".
    server.Post("/api/auth/devices/current", [&ctx](const httplib::Request &req,
                                                    httplib::Response &res) {
        const auto me = ctx.requireSession(req, res);
        if (!me)
            return;
        const auto body = jsonObjectBody(req);
        if (!body)
            return sendError(res, 400, QStringLiteral("Cuerpo JSON no válido"));
        const auto updated = ctx.store.change([&](AccountState &state) -> std::optional<Session> {
            // Looks the session up again, because another request may have revoked it since
            // requireSession() ran.
            Session *session = state.session(me->token);
            if (!session)
                return std::nullopt;
            session->name = deviceName(*body);
            session->type = deviceType(*body);
            // Returns a copy, so the answer is built without holding a pointer into the store's
            // state.
            return *session;
        });
        if (!updated)
            return sendError(res, 401, QStringLiteral("Sesión no válida o expirada"));
        sendJson(res, 200, QJsonObject{{"success", true}, {"device", deviceJson(*updated, true)}});
    });
}

} // namespace kavex::demo
