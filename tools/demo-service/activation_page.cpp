// The service's own activation page, where a user confirms the code shown by a device or the
// QR session it opened. In the demo, whoever confirms signs in as the demo account.

#include "http_helpers.h"
#include "routes.h"

namespace kavex::demo {

namespace {

// The title is escaped here but the body goes in as raw HTML, so callers must escape request data
// before they put it in the body. Both values are filled in by one arg() call, so a "%1" inside
// the title or body is not expanded again. The "100%" in the style sheet stays as it is because no
// digit follows the percent sign.
QString page(const QString &title, const QString &body) {
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>%1 · KAVEX</title>
<style>
body { background: #000; color: #fff; font-family: Inter, "DejaVu Sans", sans-serif;
       display: flex; justify-content: center; padding: 48px 16px; margin: 0; }
main { max-width: 420px; width: 100%; background: #141416; border-radius: 20px;
       padding: 32px; border: 1px solid rgba(255,255,255,0.12); }
h1 { font-size: 24px; margin: 0 0 12px; }
p { color: #8E8E93; line-height: 1.5; }
input { width: 100%; box-sizing: border-box; font: 700 22px monospace; letter-spacing: 4px;
        padding: 12px; border-radius: 12px; border: 1px solid #333; background: #0A0A0C;
        color: #fff; text-transform: uppercase; }
button { margin-top: 16px; width: 100%; padding: 14px; border: 0; border-radius: 16px;
         background: #fff; color: #000; font-weight: 700; font-size: 16px; cursor: pointer; }
.ok { color: #34C759; } .error { color: #FF453A; }
</style>
</head>
<body><main>
%2
</main></body>
</html>
)")
        .arg(title.toHtmlEscaped(), body);
}

void sendPage(httplib::Response &res, int status, const QString &title, const QString &body) {
    const QByteArray html = page(title, body).toUtf8();
    res.status = status;
    res.set_content(html.constData(), size_t(html.size()), "text/html; charset=utf-8");
}

// The message is inserted as markup, while the code may come straight from the request and is
// escaped to stay inside the value attribute. The eight characters allowed are "KVX-" plus the
// four that newCode() draws.
QString codeForm(const QString &code, const QString &message) {
    return QStringLiteral(R"(<h1>Activa tu dispositivo</h1>
<p>Escribe el código que aparece en la pantalla de tu televisor o equipo.</p>
%1
<form method="post" action="/activate">
<input name="code" value="%2" placeholder="KVX-XXXX" maxlength="8" autocomplete="off" autofocus>
<button type="submit">Activar</button>
</form>)")
        .arg(message, code.toHtmlEscaped());
}

// Unknown also covers ids that belong to a device code and sessions that ran out unconfirmed, so
// the page answers them all alike.
enum class QrState { Unknown, Waiting, Confirmed };

// Looks the session up under the store lock without saving, since nothing changes, and returns a
// plain value so that no iterator outlives the lock.
QrState qrState(ServiceContext &ctx, const QString &sessionId) {
    const qint64 now = nowMs();
    return ctx.store.transient([&](AccountState &state) {
        const auto it = state.pending.constFind(sessionId);
        if (it == state.pending.cend() || !it->qr)
            return QrState::Unknown;
        // Tested before the expiry, so a session confirmed in time still reads as Confirmed once
        // expiresMs has passed.
        if (!it->token.isEmpty())
            return QrState::Confirmed;
        return now < it->expiresMs ? QrState::Waiting : QrState::Unknown;
    });
}

} // namespace

// GET only shows a page; the sign-in is confirmed by the POST that its form sends. The handlers
// keep a reference to ctx, which must therefore outlive the server.
void registerActivationPage(httplib::Server &server, ServiceContext &ctx) {
    server.Get("/activate", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString sessionId = queryParam(req, "session_id").trimmed();
        // Without a session id this is the code form, prefilled when the address carries a code.
        if (sessionId.isEmpty())
            return sendPage(res, 200, QStringLiteral("Activar"),
                            codeForm(queryParam(req, "code"), {}));
        const QrState state = qrState(ctx, sessionId);
        if (state == QrState::Confirmed) {
            return sendPage(res, 200, QStringLiteral("Listo"),
                            QStringLiteral("<h1 class=\"ok\">Sesión confirmada</h1><p>Este "
                                           "inicio de sesión ya está confirmado.</p>"));
        }
        if (state == QrState::Unknown) {
            return sendPage(
                res, 404, QStringLiteral("Enlace no válido"),
                QStringLiteral("<h1>Enlace no válido</h1><p class=\"error\">Este enlace "
                               "de inicio de sesión ya no es válido. Genera un código "
                               "QR nuevo en tu dispositivo.</p>"));
        }
        // The hidden field carries the session id to the POST handler. The session may expire
        // while this page is open, so confirmPendingSignIn() checks the expiry again.
        sendPage(res, 200, QStringLiteral("Confirmar inicio de sesión"),
                 QStringLiteral(R"(<h1>¿Iniciar sesión en KAVEX?</h1>
<p>Un dispositivo quiere iniciar sesión con tu cuenta. Confírmalo solo si lo tienes delante.</p>
<form method="post" action="/activate">
<input type="hidden" name="session_id" value="%1">
<button type="submit">Confirmar inicio de sesión</button>
</form>)")
                     .arg(sessionId.toHtmlEscaped()));
    });

    server.Post("/activate", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const QString sessionId = queryParam(req, "session_id").trimmed();
        const QString code = queryParam(req, "code");
        // A session id wins over a code and is used as it stands; a typed code such as "ab2c"
        // becomes "KVX-AB2C" first.
        const QString key = sessionId.isEmpty() ? normaliseActivationCode(code) : sessionId;
        // A blank form is turned away before confirmPendingSignIn(), whose change() call would
        // save the state even when nothing matches.
        if ((sessionId.isEmpty() && code.trimmed().isEmpty()) ||
            !confirmPendingSignIn(ctx, key, QStringLiteral("Dispositivo KAVEX"),
                                  QStringLiteral("other"))) {
            const QString message = QStringLiteral(
                "<p class=\"error\">Código inválido o expirado. Revisa la pantalla del "
                "dispositivo.</p>");
            // The code goes back as the user typed it, not in its normalised form, so it can be
            // corrected. A failed QR confirmation ends on this same form.
            return sendPage(res, 400, QStringLiteral("Activar"), codeForm(code, message));
        }
        sendPage(res, 200, QStringLiteral("Listo"),
                 QStringLiteral("<h1 class=\"ok\">¡Listo!</h1><p>La sesión se iniciará en tu "
                                "dispositivo en unos segundos. Ya puedes cerrar esta página.</p>"));
    });
}

} // namespace kavex::demo
