#pragma once

#include "core/config/app_config.h"
#include "data/models/user_profile.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace kavex {

class Clipboard;
class PluginRegistry;

/// The intervals of the sign-in screen. Tests shorten them; the screen uses the defaults.
struct LoginTimings {
    std::chrono::milliseconds qrPoll{2000};
    std::chrono::milliseconds codePoll{2500};
    std::chrono::milliseconds countdownTick{1000};
    std::chrono::milliseconds successHold{1000}; // the welcome shows this long before closing
};

/// State of the sign-in screen: a Telegram QR session and a device code, both requested on open
/// and polled in the background at once whatever method is on show, and a pasted access token
/// checked on demand. The first method that succeeds shows the welcome, then asks the page to
/// close with the signed-in user.
///
/// Poll ticks do not wait for the previous check, so several checks may be in flight; a result
/// that arrives after sign-in or after the screen has gone is ignored. Destroying the object
/// (closing the page) stops every timer.
class LoginScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        int selectedMethod READ selectedMethod WRITE selectMethod NOTIFY selectedMethodChanged)
    Q_PROPERTY(bool qrLoading READ qrLoading NOTIFY qrChanged)
    Q_PROPERTY(QString qrData READ qrData NOTIFY qrChanged)
    Q_PROPERTY(bool hasQrLink READ hasQrLink NOTIFY qrChanged)
    Q_PROPERTY(bool codeLoading READ codeLoading NOTIFY codeChanged)
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(QVariantList codeSegments READ codeSegments NOTIFY codeChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(QString timerText READ timerText NOTIFY secondsLeftChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY signedInChanged)
    Q_PROPERTY(QString welcomeText READ welcomeText NOTIFY signedInChanged)
    Q_PROPERTY(bool tokenChecking READ tokenChecking NOTIFY tokenCheckingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString tokenText READ tokenText WRITE setTokenText NOTIFY tokenTextChanged)
    Q_PROPERTY(QString activationPageLabel READ activationPageLabel NOTIFY configChanged)
    Q_PROPERTY(QString botHandle READ botHandle NOTIFY configChanged)
    Q_PROPERTY(QVariantList guidanceSteps READ guidanceSteps NOTIFY guidanceChanged)
    /// The host's plug-ins and settings (the clipboard, the activation page, the bot); the view
    /// sets it to `Platform`, tests to a registry of fakes.
    Q_PROPERTY(kavex::PluginRegistry *platform READ platform WRITE setPlatform NOTIFY configChanged)

public:
    enum Method { QrCode = 0, DeviceCode = 1, Token = 2 };
    Q_ENUM(Method)

    static constexpr int defaultCodeLifetime = 900;

    explicit LoginScreenState(QObject *parent = nullptr);
    ~LoginScreenState() override;

    PluginRegistry *platform() const { return m_platform; }
    void setPlatform(PluginRegistry *platform);
    /// Before `open()`.
    void setTimings(const LoginTimings &timings) { m_timings = timings; }

    int selectedMethod() const { return m_selectedMethod; }
    bool qrLoading() const { return m_qrLoading; }
    /// What the QR tile encodes: the session's link, or the bot's link when there is none.
    QString qrData() const;
    bool hasQrLink() const { return m_qrLink.has_value(); }
    bool codeLoading() const { return m_codeLoading; }
    QString code() const { return m_code.value_or(QString()); }
    /// The code (or the placeholder "KVX-0000") as boxes: one {text, isDash} per character,
    /// each "-" turned into a long dash.
    QVariantList codeSegments() const;
    int secondsLeft() const { return m_secondsLeft; }
    QString timerText() const { return _formatTimer(m_secondsLeft); }
    bool signedIn() const { return m_signedIn; }
    std::optional<UserProfile> signedInUser() const { return m_signedInUser; }
    /// "Bienvenido a KAVEX, <first name>."
    QString welcomeText() const;
    bool tokenChecking() const { return m_tokenChecking; }
    QString errorMessage() const { return _errorMessage.value_or(QString()); }
    QString tokenText() const { return m_tokenText; }
    void setTokenText(const QString &text);
    /// The activation page as users type it: host (and port when not the usual one) + "/activate".
    QString activationPageLabel() const;
    QString botHandle() const { return config().telegramBotHandle; }
    /// The three steps of the selected method.
    QVariantList guidanceSteps() const;

    /// Starts both sign-in sessions; the page calls it once when it opens.
    Q_INVOKABLE void open();
    /// Shows a method and clears the error message; nothing is requested or stopped.
    Q_INVOKABLE void selectMethod(int method);
    Q_INVOKABLE void requestNewCode() { _fetchActivationCode(); }
    Q_INVOKABLE void loginWithDirectToken() { _loginWithDirectToken(); }
    Q_INVOKABLE void pasteFromClipboard();
    Q_INVOKABLE void copyActivationCode();
    Q_INVOKABLE void copyQrLink();

    /// Whole minutes and seconds, each two digits: 900 gives "15:00", 61 gives "01:01".
    Q_INVOKABLE static QString _formatTimer(int seconds);
    /// The page's measures for a window width: split (two columns from 900), outerH, outerV
    /// (content margins), panelH, panelV (method panel padding); the small ones below 650.
    Q_INVOKABLE static QVariantMap layoutFor(qreal windowWidth);

    QCoro::Task<void> _fetchTelegramQr();
    QCoro::Task<void> _fetchActivationCode();
    QCoro::Task<void> _loginWithDirectToken();

    bool qrPolling() const { return m_qrPollTimer.isActive(); }
    bool codePolling() const { return m_codePollTimer.isActive(); }
    bool countingDown() const { return m_countdownTimer.isActive(); }

signals:
    void selectedMethodChanged();
    void qrChanged();
    void codeChanged();
    void secondsLeftChanged();
    void signedInChanged();
    void tokenCheckingChanged();
    void errorMessageChanged();
    void tokenTextChanged();
    void configChanged();
    void guidanceChanged();
    /// The welcome has been shown; the page closes now (on the page stack of its engine, if
    /// any), handing `user` (a UserProfile) to its opener.
    void closeRequested(const QVariant &user);

private:
    /// The settings of the platform, or empty ones without it.
    const AppConfig &config() const;
    Clipboard *clipboard() const;
    void _startTelegramQrPolling();
    void _startCountdown();
    void _startCodePolling();
    void _onCountdownTick();
    QCoro::Task<void> _checkQrSession();
    QCoro::Task<void> _checkActivationCode();
    void _onAuthSuccess(const UserProfile &user);
    void _setError(std::optional<QString> message);
    void _setCodeLoading(bool loading);

    QPointer<PluginRegistry> m_platform;
    LoginTimings m_timings;

    int m_selectedMethod = QrCode;
    bool m_qrLoading = true;
    std::optional<QString> m_sessionId;
    std::optional<QString> m_qrLink;
    QTimer m_qrPollTimer;
    bool m_codeLoading = true;
    std::optional<QString> m_code;
    int m_secondsLeft = defaultCodeLifetime;
    QTimer m_countdownTimer;
    QTimer m_codePollTimer;
    bool m_signedIn = false;
    std::optional<UserProfile> m_signedInUser;
    bool m_tokenChecking = false;
    std::optional<QString> _errorMessage;
    QString m_tokenText;
};

} // namespace kavex
