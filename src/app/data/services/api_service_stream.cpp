// Turning a catalog stream link into a URL the player can open: a download link is used as it
// is, anything else is resolved by the service, and a Telegram message link that the service
// cannot resolve is exchanged for a download token.

#include "data/models/json_fields.h"
#include "data/services/api_service.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace kavex {

namespace {

/// The chat of a message link in the form the token exchange wants: channel ids carry "-100".
QString normalizedChat(const QString &chat) {
    return chat.startsWith(u'-') ? chat : QStringLiteral("-100") + chat;
}

} // namespace

QCoro::Task<StreamResolution> ApiService::resolveStream(QString link) {
    const QString trimmed = link.trimmed();
    const auto playable = [this](const QString &url) { return m_constants.playableUrl(url); };

    if (trimmed.contains(u"/dl?token=")) {
        const std::optional<QString> url = playable(trimmed);
        co_return url ? StreamResolution::success(*url) : unresolvedStream();
    }

    // The bearer header goes last here, after the common headers, in both requests.
    auto tokenRead = _sessionToken();
    const std::optional<QString> token = co_await tokenRead;

    auto resolve = _send(HttpMethod::Get,
                         ApiConstants::streamEndpoint() + QStringLiteral("?url=") +
                             ApiConstants::queryComponent(trimmed),
                         _headers(false, token, BearerPlacement::AfterCommonHeaders));
    const ServiceResponse resolved = co_await resolve;
    if (resolved.isOk()) {
        const std::optional<QJsonValue> json =
            decodeJsonBody(resolved.body, JsonDecoding::Tolerant);
        const std::optional<QString> streamUrl =
            json && json->isObject()
                ? jsonText(json->toObject().value(QStringLiteral("stream_url")))
                : std::nullopt;
        if (const std::optional<QString> url = streamUrl ? playable(*streamUrl) : std::nullopt)
            co_return StreamResolution::success(*url);
    }

    const QString host = m_config.telegramMessageHost;
    if (host.isEmpty())
        co_return unresolvedStream();
    const QRegularExpression messageLink(QRegularExpression::escape(host) +
                                         QStringLiteral("/c/(-?[0-9]+)/([0-9]+)"));
    const QRegularExpressionMatch match = messageLink.match(trimmed);
    if (!match.hasMatch())
        co_return unresolvedStream();

    const QByteArray body = writeOrderedJsonObject({
        {QStringLiteral("chat_id"), normalizedChat(match.captured(1))},
        {QStringLiteral("file_id"), match.captured(2)},
    });
    auto exchange = _send(HttpMethod::Post, ApiConstants::streamTokenEndpoint(),
                          _headers(true, token, BearerPlacement::AfterCommonHeaders), body);
    const ServiceResponse exchanged = co_await exchange;
    if (!exchanged.isOk())
        co_return unresolvedStream();
    const std::optional<QJsonValue> json = decodeJsonBody(exchanged.body, JsonDecoding::Tolerant);
    const std::optional<QString> downloadToken =
        json && json->isObject() ? jsonText(json->toObject().value(QStringLiteral("token")))
                                 : std::nullopt;
    if (!downloadToken)
        co_return unresolvedStream();
    // Encoded so that a token cannot add query fields of its own; ordinary tokens are unchanged.
    const std::optional<QString> url =
        playable(m_constants.url(ApiConstants::downloadPath() + QStringLiteral("?token=") +
                                 ApiConstants::queryComponent(*downloadToken)));
    co_return url ? StreamResolution::success(*url) : unresolvedStream();
}

} // namespace kavex
