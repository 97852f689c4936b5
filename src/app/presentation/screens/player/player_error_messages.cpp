/*
 * Sorts raw engine error text by plain substring search: into a Spanish message for the user, or
 * into a yes or no for two kinds of failure. Each public function lowercases its input before it
 * calls containsAny, which compares case-sensitively against markers written in lower case. A new
 * marker must therefore be lower case too, or it would never match.
 */
#include "presentation/screens/player/player_error_messages.h"

#include <QRegularExpression>
#include <array>
#include <initializer_list>

namespace kavex {

namespace {

// Markers match anywhere in the text, even inside a longer word, so "resolv" covers both "resolve"
// and "resolving". Rule order matters: "token not found" hits "not found" in the third rule and
// never reaches "token" in the fifth.
struct ErrorRule {
    std::initializer_list<const char *> markers;
    const char *message;
};

// Tested in this order; the first rule with a marker in the text decides.
const std::array<ErrorRule, 5> kRules{{
    {{"ffurl_read", "0xffffff", "tcp:", "connection refused", "connection reset",
      "connection closed", "timed out", "etimedout", "network", "broken pipe", "end of file", "eof",
      "failed to open"},
     "Se interrumpió la conexión con el servidor de streaming. Por favor, verifica tu conexión a "
     "internet o reintenta."},
    {{"403", "forbidden"}, "El enlace de streaming ha expirado o no tienes permisos suficientes."},
    {{"404", "not found"}, "El contenido solicitado no se encuentra disponible temporalmente."},
    {{"codec", "format", "demux"},
     "El formato de video o audio no es compatible con el dispositivo."},
    {{"token", "resolv"},
     "No se pudo obtener el enlace de reproducción. Reintenta en unos instantes."},
}};

bool containsAny(const QString &text, std::initializer_list<const char *> markers) {
    for (const char *marker : markers) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

} // namespace

QString formatUserFriendlyError(const QString &error) {
    static const QRegularExpression url(QStringLiteral("https?://[^\\s]+"));
    const QString text = QString(error).remove(url).toLower();
    for (const ErrorRule &rule : kRules) {
        if (containsAny(text, rule.markers))
            return QString::fromUtf8(rule.message);
    }
    // Reached when no rule matches, which includes an empty error.
    return QStringLiteral("Ocurrió un error al reproducir el video. Por favor, reintenta.");
}

// Unlike formatUserFriendlyError, this keeps any link in the text that is searched.
bool isTransientNetworkError(const QString &error) {
    return containsAny(error.toLower(), {"ffurl_read", "0xffffff", "tcp:", "tls:"});
}

bool isOpenFailure(const QString &error) {
    return containsAny(error.toLower(), {"failed to open", "cannot open"});
}

} // namespace kavex
