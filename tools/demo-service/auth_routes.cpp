// Sign-in: pasted token, current-user check, device codes and QR sessions.

#include "http_helpers.h"
#include "routes.h"

#include <QRandomGenerator>

namespace kavex::demo {

namespace {

// Letters and digits that cannot be mistaken for each other on a television screen.
const QString kCodeAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

// Draws four characters out of 32, about a million combinations, until one is not in use. The
// caller must insert the code under the same lock that guards the state passed in, or two requests
// could pick the same one.
QString newCode(const AccountState &state) {
    for (;;) {
        QString code = QStringLiteral("KVX-");
        for (int i = 0; i < 4; ++i)
            code.append(
                kCodeAlphabet.at(QRandomGenerator::system()->bounded(kCodeAlphabet.size())));
        if (!state.pending.contains(code))
            return code;
    }
}

// The answer to a device-code or QR-session poll.
void answerCheck(ServiceContext &ctx, const QString &key, bool qr, httplib::Response &res) {
    // Read once so that the expiry, the automatic confirmation and the remaining time are all
    // judged against the same instant.
    const qint64 now = nowMs();
    struct Found {
        bool exists = false;
        PendingSignIn pending;
    };
    // The entry is copied out, so the rest of the function works without the lock and without
    // pointing into the hash.
    auto found = ctx.store.transient([&](AccountState &state) {
        const auto it = state.pending.constFind(key);
        // A device code asked for through the QR route, or the reverse, counts as not found.
        if (it == state.pending.cend() || it->qr != qr)
            return Found{};
        return Found{true, *it};
    });
    if (!found.exists) {
        return sendJson(res, 404,
                        QJsonObject{{"status", "invalid"},
                                    {"error", qr ? QStringLiteral("Sesión no encontrada")
                                                 : QStringLiteral("Código no encontrado")}});
    }
    PendingSignIn &pending = found.pending;
    const double delay = ctx.options.authDelaySeconds;
    // Confirms by itself once the configured delay has passed: 2.5 means 2500 ms after creation, 0
    // means the first poll, and a negative value turns it off. No timer is involved; it happens
    // only when the device polls before the expiry.
    if (pending.token.isEmpty() && now < pending.expiresMs && delay >= 0 &&
        now >= pending.createdMs + qint64(delay * 1000)) {
        // Called with the lock released, because confirmPendingSignIn() takes the same
        // non-recursive mutex through change().
        confirmPendingSignIn(ctx, key, QStringLiteral("Dispositivo KAVEX"),
                             QStringLiteral("other"));
        // Read back from the store rather than assumed, since another request may have confirmed
        // first. If nothing was confirmed the token stays empty and the reply falls through to
        // expired or pending.
        pending.token = ctx.store.transient(
            [&](AccountState &state) { return state.pending.value(key).token; });
    }
    // Comes before the expiry test so that a device polling late still receives a token confirmed
    // in time. The entry is left in place, so a repeated poll gets the same answer.
    if (!pending.token.isEmpty()) {
        return sendJson(res, 200,
                        QJsonObject{{"status", "authenticated"},
                                    {"token", pending.token},
                                    {"user", demoUserJson(ctx.baseUrl())}});
    }
    if (now >= pending.expiresMs)
        return sendJson(res, 200, QJsonObject{{"status", "expired"}});
    // Rounds up to whole seconds: 1500 ms left gives 2 and 1 ms gives 1, so a pending answer never
    // reports 0.
    sendJson(res, 200,
             QJsonObject{{"status", "pending"},
                         {"expires_in", int((pending.expiresMs - now + 999) / 1000)}});
}

} // namespace

// Makes " ab2c " and "kvx-ab2c" both "KVX-AB2C", the form used as key in pending. Blank input
// becomes a bare "KVX-", so callers test for it beforehand.
QString normaliseActivationCode(const QString &code) {
    QString normal = code.trimmed().toUpper();
    if (!normal.startsWith(QStringLiteral("KVX-")))
        normal.prepend(QStringLiteral("KVX-"));
    return normal;
}

// Handles device codes and QR sessions alike, and goes through change() because the new session
// has to be saved. It must not be called from inside another store callback, which already holds
// the lock.
bool confirmPendingSignIn(ServiceContext &ctx, const QString &key, const QString &deviceName,
                          const QString &deviceType) {
    return ctx.store.change([&](AccountState &state) {
        const auto it = state.pending.find(key);
        if (it == state.pending.end())
            return false;
        const qint64 now = nowMs();
        // Confirming twice succeeds without starting a second session, even after the expiry.
        if (!it->token.isEmpty())
            return true;
        if (now >= it->expiresMs)
            return false;
        // Storing the token in the pending entry is what hands it to the waiting device, which
        // picks it up in answerCheck().
        it->token = state.startSession(deviceName, deviceType, now);
        return true;
    });
}

void registerAuthRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Post("/api/auth/token", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const auto body = jsonObjectBody(req);
        if (!body || !body->value("token").isString())
            return sendError(res, 400, QStringLiteral("Falta el token de acceso"));
        const QString token = body->value("token").toString().trimmed();
        if (!ctx.store.authenticate(token)) {
            return sendJson(res, 401,
                            QJsonObject{{"authenticated", false},
                                        {"error", QStringLiteral("Token inválido o inactivo")}});
        }
        sendJson(res, 200,
                 QJsonObject{{"authenticated", true}, {"user", demoUserJson(ctx.baseUrl())}});
    });

    server.Get("/api/auth/check", [&ctx](const httplib::Request &req, httplib::Response &res) {
        if (!ctx.requireSession(req, res))
            return;
        sendJson(res, 200,
                 QJsonObject{{"authenticated", true}, {"user", demoUserJson(ctx.baseUrl())}});
    });

    server.Post("/api/auth/activate/code", [&ctx](const httplib::Request &,
                                                  httplib::Response &res) {
        const qint64 now = nowMs();
        const int lifetime = ctx.options.codeLifetimeSeconds;
        // Choosing the code and inserting it share one lock, which keeps the code unique. The
        // lifetime is widened before the multiplication so that the milliseconds cannot overflow
        // an int.
        const QString code = ctx.store.transient([&](AccountState &state) {
            const QString code = newCode(state);
            state.pending.insert(code, {false, now, now + qint64(lifetime) * 1000, {}});
            return code;
        });
        sendJson(res, 200,
                 QJsonObject{{"code", code},
                             {"expires_in", lifetime},
                             {"verification_url", ctx.baseUrl() + QStringLiteral("/activate")}});
    });

    server.Get("/api/auth/activate/check",
               [&ctx](const httplib::Request &req, httplib::Response &res) {
                   const QString code = queryParam(req, "code");
                   // Has to come before normalisation, which would turn a blank code into "KVX-"
                   // and the answer into a 404.
                   if (code.trimmed().isEmpty())
                       return sendError(res, 400, QStringLiteral("Falta el código"));
                   answerCheck(ctx, normaliseActivationCode(code), false, res);
               });

    server.Post("/api/auth/qr/generate", [&ctx](const httplib::Request &, httplib::Response &res) {
        const qint64 now = nowMs();
        const int lifetime = ctx.options.codeLifetimeSeconds;
        // The "qr_" prefix keeps these ids apart from the "KVX-" codes that share the pending
        // hash.
        const QString sessionId = QStringLiteral("qr_") + randomHex(12);
        ctx.store.transient([&](AccountState &state) {
            state.pending.insert(sessionId, {true, now, now + qint64(lifetime) * 1000, {}});
        });
        sendJson(res, 200,
                 QJsonObject{{"session_id", sessionId},
                             {"qr_link",
                              ctx.baseUrl() + QStringLiteral("/activate?session_id=") + sessionId},
                             {"expires_in", lifetime}});
    });

    server.Get("/api/auth/qr/check", [&ctx](const httplib::Request &req, httplib::Response &res) {
        // Unlike a device code, the id is only trimmed; changing its case would make the lookup
        // fail.
        const QString sessionId = queryParam(req, "session_id").trimmed();
        if (sessionId.isEmpty())
            return sendError(res, 400, QStringLiteral("Falta la sesión"));
        answerCheck(ctx, sessionId, true, res);
    });
}

} // namespace kavex::demo
