/*
 * Runs three ways of signing in side by side: a QR session and an activation code, each fetched on
 * opening and then polled by a timer, and a token the user types. Whichever is accepted first
 * calls `_onAuthSuccess`, which stops the timers, sets `m_signedIn`, and after a short hold closes
 * the page with the user as its result. The others see `m_signedIn` after their wait and drop
 * their answers, so that flag keeps the page from succeeding twice. Choosing a method changes what
 * is shown, not what is polled. `setPlatform` should come before `open`, as the settings and the
 * clipboard are reached through it.
 */
#include "presentation/screens/auth/login_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/api_service.h"
#include "platform/clipboard.h"
#include "platform/plugin_registry.h"
#include "presentation/navigation/page_stack.h"

#include <QPointer>
#include <QUrl>

namespace kavex {

namespace {

const QString kEmptyTokenError = QStringLiteral("Ingresa un token de acceso válido");
const QString kRejectedTokenError =
    QStringLiteral("Token inválido o inactivo. Verifica el token en @kavex_bot");
// Stands in until a first code arrives. It is for display: `copyActivationCode` looks at `m_code`
// and so does not copy it.
const QString kCodePlaceholder = QStringLiteral("KVX-0000");

/// A non-empty text under `key`, or nothing.
std::optional<QString> textField(const QJsonObject &object, const QString &key) {
    // Numbers are accepted as well as strings, so a field sent as 12345 becomes "12345". A missing
    // key, a null or an object leaves `text` empty and counts as absent.
    const QJsonValue value = object.value(key);
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        text = value.toVariant().toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A number is cut to whole seconds, 299.9 to 299, and a string such as " 300 " is trimmed and
// parsed. Anything else, a missing field included, fails the parse and gives the default. Zero or
// less is passed on, and the first countdown tick then asks for a new code.
int codeLifetime(const QJsonObject &object) {
    const QJsonValue value = object.value(QStringLiteral("expires_in"));
    if (value.isDouble())
        return int(value.toDouble());
    bool ok = false;
    const int seconds = value.toString().trimmed().toInt(&ok);
    return ok ? seconds : LoginScreenState::defaultCodeLifetime;
}

} // namespace

LoginScreenState::LoginScreenState(QObject *parent)
    : QObject(parent) {
    connect(&m_qrPollTimer, &QTimer::timeout, this, [this] { _checkQrSession(); });
    connect(&m_codePollTimer, &QTimer::timeout, this, [this] { _checkActivationCode(); });
    connect(&m_countdownTimer, &QTimer::timeout, this, &LoginScreenState::_onCountdownTick);
    // The guidance depends on the method and, through the activation page's address, on the
    // settings, so both signals lead to it.
    connect(this, &LoginScreenState::selectedMethodChanged, this,
            &LoginScreenState::guidanceChanged);
    connect(this, &LoginScreenState::configChanged, this, &LoginScreenState::guidanceChanged);
}

// The timers are members: closing the page stops every poll and the countdown with them.
LoginScreenState::~LoginScreenState() = default;

void LoginScreenState::setPlatform(PluginRegistry *platform) {
    if (m_platform == platform)
        return;
    m_platform = platform;
    emit configChanged();
}

// Returns a reference, so the empty settings are a static that outlives the call. Callers can read
// fields without testing for a platform.
const AppConfig &LoginScreenState::config() const {
    static const AppConfig none;
    return m_platform ? m_platform->config() : none;
}

Clipboard *LoginScreenState::clipboard() const {
    return m_platform ? m_platform->clipboard() : nullptr;
}

void LoginScreenState::open() {
    if (!m_platform)
        qCWarning(lcAuth) << "Sign-in screen opened without settings";
    // The timers are later started without an interval, so these have to be set before the fetches
    // that start them.
    m_qrPollTimer.setInterval(m_timings.qrPoll);
    m_codePollTimer.setInterval(m_timings.codePoll);
    m_countdownTimer.setInterval(m_timings.countdownTick);
    // Neither waits for the other.
    _fetchTelegramQr();
    _fetchActivationCode();
}

// The configured bot link serves until a session has supplied its own.
QString LoginScreenState::qrData() const {
    return m_qrLink.value_or(config().telegramBotLink);
}

QVariantList LoginScreenState::codeSegments() const {
    QVariantList segments;
    // "KVX-0000" gives eight entries, the fourth with `isDash` true and a long dash as its text,
    // so QML can style it apart from the digits and letters.
    for (const QChar c : m_code.value_or(kCodePlaceholder)) {
        const bool dash = c == u'-';
        segments.append(
            QVariantMap{{QStringLiteral("text"), dash ? QStringLiteral("—") : QString(c)},
                        {QStringLiteral("isDash"), dash}});
    }
    return segments;
}

QString LoginScreenState::welcomeText() const {
    const QString name = m_signedInUser ? m_signedInUser->firstName : QStringLiteral("Usuario");
    return QStringLiteral("Bienvenido a KAVEX, ") + name + QLatin1Char('.');
}

void LoginScreenState::setTokenText(const QString &text) {
    // Equal text emits nothing, so a field bound in both directions does not echo its own change
    // back.
    if (text == m_tokenText)
        return;
    m_tokenText = text;
    emit tokenTextChanged();
}

QString LoginScreenState::activationPageLabel() const {
    const QUrl page(config().activationPage);
    QString host = page.host();
    if (host.isEmpty())
        return QStringLiteral("/activate");
    // A page on an unusual port (a local service) cannot be reached without it.
    const int usualPort = page.scheme() == u"https" ? 443 : 80;
    // `port()` is -1 when the address names none. Port 443 with https is left out, while 8080 is
    // appended as ":8080".
    if (page.port() > 0 && page.port() != usualPort)
        host += QLatin1Char(':') + QString::number(page.port());
    return host + QStringLiteral("/activate");
}

QVariantList LoginScreenState::guidanceSteps() const {
    switch (m_selectedMethod) {
    case DeviceCode:
        return {QStringLiteral("En tu teléfono, tablet o PC entra a ") + activationPageLabel() +
                    QStringLiteral(" o envía /activar a @kavex_bot."),
                QStringLiteral("Introduce el código mostrado en esta pantalla."),
                QStringLiteral("¡Listo! La sesión se iniciará de forma automática en este "
                               "televisor o equipo.")};
    case Token:
        return {QStringLiteral("Genera o copia tu token de acceso desde @kavex_bot."),
                QStringLiteral("Pega el token en el campo a la derecha."),
                QStringLiteral("Pulsa \"Iniciar Sesión\" para autorizar este dispositivo.")};
    default:
        return {QStringLiteral("Abre la app de Telegram en tu teléfono o tablet."),
                QStringLiteral("Ve a Ajustes > Dispositivos > Vincular dispositivo."),
                QStringLiteral("Apunta la cámara de tu teléfono hacia el código QR.")};
    }
}

void LoginScreenState::selectMethod(int method) {
    if (method < QrCode || method > Token)
        return;
    // Cleared before the equality test, so pressing the method already selected also removes an
    // old error.
    _setError(std::nullopt);
    if (method == m_selectedMethod)
        return;
    m_selectedMethod = method;
    emit selectedMethodChanged();
}

void LoginScreenState::pasteFromClipboard() {
    Clipboard *board = clipboard();
    if (!board)
        return;
    const QString text = board->text().trimmed();
    // A blank clipboard leaves what the user has typed alone.
    if (!text.isEmpty())
        setTokenText(text);
}

void LoginScreenState::copyActivationCode() {
    if (Clipboard *board = clipboard(); board && m_code)
        board->setText(*m_code);
}

void LoginScreenState::copyQrLink() {
    if (Clipboard *board = clipboard(); board && m_qrLink)
        board->setText(*m_qrLink);
}

QString LoginScreenState::_formatTimer(int seconds) {
    // Below zero shows "00:00". Minutes do not roll over into hours: 299 gives "04:59" and 3725
    // gives "62:05".
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QVariantMap LoginScreenState::layoutFor(qreal windowWidth) {
    // Two separate thresholds: at 700 the margins are already the wide ones but the panels are
    // still stacked; the split starts at 900.
    const bool roomy = windowWidth >= 650;
    return {{QStringLiteral("split"), windowWidth >= 900},
            {QStringLiteral("outerH"), roomy ? 32 : 16},
            {QStringLiteral("outerV"), roomy ? 24 : 16},
            {QStringLiteral("panelH"), roomy ? 36 : 20},
            {QStringLiteral("panelV"), roomy ? 36 : 24}};
}

QCoro::Task<void> LoginScreenState::_fetchTelegramQr() {
    m_qrLoading = true;
    // Stopped while a new session is requested, so the old one is not polled in the meantime.
    m_qrPollTimer.stop();
    emit qrChanged();

    QPointer<LoginScreenState> self(this);
    QCoro::Task<std::optional<QJsonObject>> request =
        ApiService::instance().generateTelegramQrSession();
    const std::optional<QJsonObject> session = co_await request;
    if (!self)
        co_return;
    m_qrLoading = false;
    if (session) {
        std::optional<QString> id = textField(*session, QStringLiteral("session_id"));
        std::optional<QString> link = textField(*session, QStringLiteral("qr_link"));
        // Both are needed: a link without an id could be scanned, but its outcome could not be
        // polled.
        if (id && link) {
            m_sessionId = std::move(id);
            m_qrLink = std::move(link);
            emit qrChanged();
            _startTelegramQrPolling();
            co_return;
        }
    }
    // No session: the tile shows the bot's link and nothing is polled.
    emit qrChanged();
}

void LoginScreenState::_startTelegramQrPolling() {
    // The user may have signed in another way while the session was being requested; starting the
    // timer then would undo the stop in `_onAuthSuccess`.
    if (!m_signedIn)
        m_qrPollTimer.start();
}

QCoro::Task<void> LoginScreenState::_checkQrSession() {
    if (!m_sessionId || m_signedIn)
        co_return;
    // Copied into the coroutine, because a new session may replace `m_sessionId` while the check
    // is waiting.
    const QString sessionId = *m_sessionId;
    QPointer<LoginScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> check =
        ApiService::instance().checkTelegramQrSession(sessionId);
    const std::optional<UserProfile> user = co_await check;
    // No user means not confirmed yet, or a failed request. The timer keeps running, so the next
    // tick tries again. `m_signedIn` is tested a second time because another method, or an
    // overlapping check, may have succeeded during the wait.
    if (!self || m_signedIn || !user)
        co_return;
    m_qrPollTimer.stop();
    _onAuthSuccess(*user);
}

QCoro::Task<void> LoginScreenState::_fetchActivationCode() {
    _setCodeLoading(true);
    _setError(std::nullopt);
    // Both timers stop for the length of the request: the old code is no longer polled, and a tick
    // cannot start a second fetch.
    m_codePollTimer.stop();
    m_countdownTimer.stop();

    QPointer<LoginScreenState> self(this);
    QCoro::Task<std::optional<QJsonObject>> request =
        ApiService::instance().generateActivationCode();
    const std::optional<QJsonObject> answer = co_await request;
    if (!self)
        co_return;
    std::optional<QString> code =
        answer ? textField(*answer, QStringLiteral("code")) : std::nullopt;
    if (!code) {
        // The previous code (or the placeholder) stays; "Nuevo Código" lets the user retry.
        _setCodeLoading(false);
        co_return;
    }
    m_code = std::move(code);
    m_secondsLeft = codeLifetime(*answer);
    emit secondsLeftChanged();
    // Also announces the new code: `_setCodeLoading` emits `codeChanged`, so `m_code` has to be in
    // place before it.
    _setCodeLoading(false);
    // A sign-in that finished during the request has stopped the timers, and they must stay
    // stopped.
    if (m_signedIn)
        co_return;
    _startCountdown();
    _startCodePolling();
}

void LoginScreenState::_startCountdown() {
    m_countdownTimer.start();
}

void LoginScreenState::_onCountdownTick() {
    // From 3 the display goes to 2 and 1, and the third tick fetches a new code, so 00:00 is not
    // reached by counting down. A tick counts as one second whatever interval the timer was given.
    if (m_secondsLeft <= 1) {
        m_countdownTimer.stop();
        m_codePollTimer.stop();
        _fetchActivationCode();
        return;
    }
    --m_secondsLeft;
    emit secondsLeftChanged();
}

void LoginScreenState::_startCodePolling() {
    m_codePollTimer.start();
}

QCoro::Task<void> LoginScreenState::_checkActivationCode() {
    if (!m_code || m_signedIn)
        co_return;
    // A copy, since the countdown may replace `m_code` during the wait.
    const QString code = *m_code;
    QPointer<LoginScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> check =
        ApiService::instance().checkActivationCode(code);
    const std::optional<UserProfile> user = co_await check;
    if (!self || m_signedIn || !user)
        co_return;
    m_codePollTimer.stop();
    // The countdown stops too; left running, it would fetch another code after the sign-in.
    m_countdownTimer.stop();
    _onAuthSuccess(*user);
}

QCoro::Task<void> LoginScreenState::_loginWithDirectToken() {
    const QString token = m_tokenText.trimmed();
    // Tested before the busy check, so an empty field gets its message even while another token is
    // being checked.
    if (token.isEmpty()) {
        _setError(kEmptyTokenError);
        co_return;
    }
    if (m_tokenChecking || m_signedIn)
        co_return; // one check at a time
    m_tokenChecking = true;
    emit tokenCheckingChanged();
    _setError(std::nullopt);

    QPointer<LoginScreenState> self(this);
    QCoro::Task<std::optional<UserProfile>> check = ApiService::instance().validateToken(token);
    const std::optional<UserProfile> user = co_await check;
    if (!self)
        co_return;
    // Reset before the answer is looked at, so a rejected token leaves the form ready for another
    // try.
    m_tokenChecking = false;
    emit tokenCheckingChanged();
    if (!user) {
        _setError(kRejectedTokenError);
        co_return;
    }
    // A poll may have signed the user in while the token was being checked; a second success would
    // schedule a second close.
    if (!m_signedIn)
        _onAuthSuccess(*user);
}

void LoginScreenState::_onAuthSuccess(const UserProfile &user) {
    m_countdownTimer.stop();
    m_codePollTimer.stop();
    m_qrPollTimer.stop();
    m_signedIn = true;
    // Stored before the signal, because `welcomeText` reads the name from it.
    m_signedInUser = user;
    emit signedInChanged();
    qCInfo(lcAuth) << "Signed in";

    const QVariant result = QVariant::fromValue(user);
    // `this` is the timer's context object, so if the page is destroyed during the hold the lambda
    // does not run. `result` is captured by value and outlives `user`, which is a reference into
    // the caller.
    QTimer::singleShot(m_timings.successHold, this, [this, result] {
        emit closeRequested(result);
        // Straight from C++, so the opener receives the UserProfile value itself.
        if (PageStack *stack = PageStack::of(this))
            stack->close(result);
    });
}

// `nullopt` clears the message. Repeating the current one emits nothing.
void LoginScreenState::_setError(std::optional<QString> message) {
    if (message == _errorMessage)
        return;
    _errorMessage = std::move(message);
    emit errorMessageChanged();
}

void LoginScreenState::_setCodeLoading(bool loading) {
    // No equality test here, as the signal also stands for a changed `m_code`.
    m_codeLoading = loading;
    emit codeChanged();
}

} // namespace kavex
