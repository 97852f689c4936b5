// The sign-in screen's state against a scripted service: both sessions requested on open and
// polled together, the countdown and the fresh code, the token errors, the clipboard, the
// welcome and the close, and that nothing is polled once the screen has gone.
#include "api_test_fixture.h"
#include "platform/clipboard.h"
#include "platform/plugin_registry.h"
#include "presentation/screens/auth/login_screen_state.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace kavex;
using namespace kavex::test;
using namespace std::chrono_literals;

namespace {

// Spliced as raw JSON into the confirmed poll answers and into the accepted token answer, so it
// must stay one complete JSON object. The tests check "Ana" and 7 in what comes out.
const QByteArray kUser = R"({"user_id": 7, "first_name": "Ana", "username": "ana"})";
const QByteArray kPending = R"({"status": "pending"})";

// Builds the body by plain concatenation: the token is put between quotes without escaping, so it
// must hold no quote or backslash.
QByteArray confirmed(const QByteArray &token) {
    return R"({"status": "authenticated", "token": ")" + token + R"(", "user": )" + kUser + "}";
}

/// A sign-in service: answers by path, with switches a test flips as the user would confirm.
struct SignInService {
    // The responder reads these fields on each request, not once when it is made. A test can
    // therefore change one halfway, and the next request for that path gets the new answer.
    QByteArray codeAnswer = R"({"code": "KVX-7F3A"})";
    QByteArray qrAnswer = R"({"session_id": "s-1", "qr_link": "https://t.me/kavex_bot?start=s-1"})";
    int codeStatus = 200;
    int qrStatus = 200;
    std::chrono::milliseconds codeDelay{0};
    bool qrConfirmed = false;
    bool codeConfirmed = false;

    // The returned function keeps a pointer to this object, so the service must stay where it is
    // for as long as the server may still answer.
    ScriptedHttpServer::Responder responder() {
        return [this](const RecordedRequest &request) -> std::optional<ScriptedResponse> {
            // Compares the path alone, so a request that carries a query string still finds its
            // answer.
            const QByteArray path = request.target.split('?').first();
            if (path == "/api/auth/qr/generate")
                return ScriptedResponse::json(qrStatus, qrAnswer);
            if (path == "/api/auth/activate/code") {
                // Only the code request can be delayed. That lets a test hold the screen in its
                // loading state while the other paths go on answering at once.
                ScriptedResponse answer = ScriptedResponse::json(codeStatus, codeAnswer);
                answer.delay = codeDelay;
                return answer;
            }
            if (path == "/api/auth/qr/check")
                return ScriptedResponse::json(200, qrConfirmed ? confirmed("qr-token") : kPending);
            if (path == "/api/auth/activate/check")
                return ScriptedResponse::json(200,
                                              codeConfirmed ? confirmed("code-token") : kPending);
            return std::nullopt; // the token check is scripted by each test
        };
    }
};

// Matches by prefix so that requests with a query string are counted too. The scripted paths are
// not prefixes of one another, so the counts do not mix. Each comparison adds 0 or 1.
int countOf(const ScriptedHttpServer &server, const QByteArray &path) {
    int count = 0;
    for (const RecordedRequest &request : server.requests())
        count += request.target.startsWith(path);
    return count;
}

/// The screen with short intervals, over a fresh scripted service.
struct LoginFixture {
    // The responder, settings, timings and platform are all in place before a test calls open(),
    // which sends the first requests.
    LoginFixture() {
        api.server.setResponder(service.responder());
        api.config.activationPage = QStringLiteral("https://kavex.example/activate");
        api.config.telegramBotLink = QStringLiteral("https://t.me/kavex_bot");
        api.config.telegramBotHandle = QStringLiteral("@kavex_bot");
        state = std::make_unique<LoginScreenState>();
        state->setTimings(timings);
        usePlatform();
    }

    /// A registry of the fake clipboard and the current settings of `api.config`.
    void usePlatform() {
        // Run once by the constructor and again by a test that has edited api.config, so that the
        // state is given a registry made from the edited settings.
        platform = std::make_unique<PluginRegistry>(api.config, QProcessEnvironment());
        platform->registerClipboard(&clipboard);
        state->setPlatform(platform.get());
    }

    // Waits for both opening requests to finish, whether they succeed or fail, and returns false
    // if either still runs after 5 s. Call it after open(), which raises both flags; tests check
    // the outcome themselves.
    bool loaded() {
        return QTest::qWaitFor([&] { return !state->qrLoading() && !state->codeLoading(); }, 5000);
    }

    // The order of these members matters, since they are destroyed from last to first. The state
    // goes while its registry and clipboard still exist, and the service goes after api, whose
    // server holds a responder pointing into it.
    LoginTimings timings{100ms, 125ms, 1000ms, 100ms};
    SignInService service;
    ApiTestFixture api;
    MemoryClipboard clipboard;
    std::unique_ptr<PluginRegistry> platform;
    std::unique_ptr<LoginScreenState> state;
};

} // namespace

// The tests of screen behaviour each build their own LoginFixture, so no session, token or
// clipboard text passes from one to the next. A slot ending in _data supplies the rows for the
// slot of the same name.
class TestLoginScreenState : public QObject {
    Q_OBJECT

private slots:
    // An answer without expires_in gives the code 900 s, shown as 15:00. With expires_in 120 the
    // text starts at 120 / 60 = 2 minutes, 02:00.
    void opensBothSessionsAtOnceWithTheQrFirst_data() {
        QTest::addColumn<QByteArray>("codeAnswer");
        QTest::addColumn<QString>("timer");
        QTest::addRow("no lifetime") << QByteArray(R"({"code": "KVX-7F3A"})") << "15:00";
        QTest::addRow("120 s") << QByteArray(R"({"code": "KVX-7F3A", "expires_in": 120})")
                               << "02:00";
    }
    void opensBothSessionsAtOnceWithTheQrFirst() {
        QFETCH(QByteArray, codeAnswer);
        LoginFixture f;
        // Set before open(), because that call already asks for the code.
        f.service.codeAnswer = codeAnswer;
        f.state->open();
        QCOMPARE(f.state->selectedMethod(), int(LoginScreenState::QrCode));
        // No event loop has run since open(), so both flags must be raised by the call itself and
        // not by a later signal.
        QVERIFY(f.state->qrLoading());
        QVERIFY(f.state->codeLoading());
        QVERIFY(f.loaded());

        // Exactly one request each: showing the QR first must not put off the code's session, and
        // starting one must not repeat the other.
        QCOMPARE(countOf(f.api.server, "/api/auth/qr/generate"), 1);
        QCOMPARE(countOf(f.api.server, "/api/auth/activate/code"), 1);
        // The QR carries the link of this session as the service sent it, not the plain bot link
        // from the settings.
        QCOMPARE(f.state->qrData(), QStringLiteral("https://t.me/kavex_bot?start=s-1"));
        QCOMPARE(f.state->code(), QStringLiteral("KVX-7F3A"));
        QTEST(f.state->timerText(), "timer");
        QVERIFY(f.state->qrPolling());
        QVERIFY(f.state->codePolling());
        QVERIFY(f.state->countingDown());

        // Both are polled, whatever method is on show.
        QVERIFY(QTest::qWaitFor([&] { return countOf(f.api.server, "/api/auth/qr/check") >= 2; }));
        QVERIFY(countOf(f.api.server, "/api/auth/activate/check") >= 1);
        QCOMPARE(f.state->guidanceSteps().first().toString(),
                 QStringLiteral("Abre la app de Telegram en tu teléfono o tablet."));
    }

    // A shortened tick stands for one second of the code's life, so a code of 2 s runs out after
    // two ticks of 60 ms instead of two real seconds.
    void aFreshCodeReplacesTheOldAfterTheLastSecond() {
        LoginFixture f;
        f.timings.countdownTick = 60ms;
        f.state->setTimings(f.timings);
        f.service.codeAnswer = R"({"code": "OLD-111", "expires_in": 2})";
        f.state->open();
        QVERIFY(f.loaded());
        QCOMPARE(f.state->timerText(), QStringLiteral("00:02"));

        // Changed only after the first code has loaded, so this answer can reach the screen only
        // through the renewal.
        f.service.codeAnswer = R"({"code": "NEW-222", "expires_in": 120})";
        // Holds the renewal open for 400 ms, long enough for the checks below to see the screen
        // between two codes.
        f.service.codeDelay = 400ms;
        // 00:02 -> 00:01 -> a new request, with the placeholder boxes while it runs.
        QVERIFY(QTest::qWaitFor([&] { return f.state->codeLoading(); }, 2000));
        // The text stays at 00:01 while the request runs. The tick that uses up the last second
        // starts the renewal instead of showing 00:00.
        QCOMPARE(f.state->timerText(), QStringLiteral("00:01"));
        // The loading flag rises before the server has recorded the request, so the count needs a
        // wait of its own.
        QVERIFY(QTest::qWaitFor(
            [&] { return countOf(f.api.server, "/api/auth/activate/code") == 2; }, 2000));
        // While the new code is on its way the old one is neither polled nor counted down.
        QVERIFY(!f.state->codePolling());
        QVERIFY(!f.state->countingDown());

        QVERIFY(QTest::qWaitFor([&] { return !f.state->codeLoading(); }, 3000));
        QCOMPARE(f.state->code(), QStringLiteral("NEW-222"));
        // Falling below 120 proves that the countdown started again, not just that the new
        // lifetime was stored.
        QVERIFY(QTest::qWaitFor([&] { return f.state->secondsLeft() < 120; }, 2000));
        QVERIFY(f.state->codePolling());
        // The bound leaves room for a slow run: 101 is reached after 19 ticks, or 19 x 60 = 1140
        // ms, while a countdown still using the old lifetime could never be above 2.
        QVERIFY(f.state->secondsLeft() > 100);
    }

    void aFailedCodeRequestKeepsThePreviousCodeAndStopsPolling() {
        LoginFixture f;
        f.state->open();
        QVERIFY(f.loaded());
        // The body still contains a code, so it is the status alone that makes this request fail.
        f.service.codeStatus = 500;
        f.state->requestNewCode();
        QVERIFY(f.state->codeLoading()); // "Nuevo Código" is disabled meanwhile
        QVERIFY(QTest::qWaitFor([&] { return !f.state->codeLoading(); }, 3000));
        QCOMPARE(f.state->code(), QStringLiteral("KVX-7F3A"));
        // The old code stays readable, but with its polling and countdown stopped it can no longer
        // sign anyone in from this screen.
        QVERIFY(!f.state->codePolling());
        QVERIFY(!f.state->countingDown());
    }

    // Without a session the QR falls back to the bot link from the settings. There is no session
    // to ask about, so polling must not start.
    void aFailedQrSessionEncodesTheBotLinkAndPollsNothing() {
        LoginFixture f;
        f.service.qrStatus = 500;
        f.state->open();
        QVERIFY(f.loaded());
        QCOMPARE(f.state->qrData(), QStringLiteral("https://t.me/kavex_bot"));
        QVERIFY(!f.state->qrPolling());
        // A marker text: if copyQrLink() wrote anything at all, even an empty string, the
        // comparison below would fail.
        f.clipboard.setText(QStringLiteral("before"));
        f.state->copyQrLink();
        QCOMPARE(f.clipboard.text(), QStringLiteral("before"));
    }

    void aQrConfirmationSignsInWhileTheCodeIsOnShow() {
        LoginFixture f;
        QSignalSpy closing(f.state.get(), &LoginScreenState::closeRequested);
        f.state->open();
        QVERIFY(f.loaded());
        f.state->selectMethod(LoginScreenState::DeviceCode);
        // Lets at least one check come back as pending first, so the confirmation has to arrive
        // through a later poll.
        QVERIFY(QTest::qWaitFor([&] { return countOf(f.api.server, "/api/auth/qr/check") >= 1; }));
        f.service.qrConfirmed = true;

        QVERIFY(QTest::qWaitFor([&] { return f.state->signedIn(); }, 3000));
        // One confirmation ends both sessions' polling and the countdown, although the code was
        // the method on show.
        QVERIFY(!f.state->qrPolling());
        QVERIFY(!f.state->codePolling());
        QVERIFY(!f.state->countingDown());
        QCOMPARE(f.state->welcomeText(), QStringLiteral("Bienvenido a KAVEX, Ana."));
        // The token is already stored while the welcome is showing, before the screen asks to be
        // closed.
        QCOMPARE(f.api.storedToken(), QStringLiteral("qr-token"));
        QCOMPARE(closing.size(), 0); // the welcome shows first

        QVERIFY(closing.wait(2000));
        // The first argument of the first emission: the signal hands the signed-in user to whoever
        // closes the screen.
        const UserProfile user = closing.first().first().value<UserProfile>();
        QCOMPARE(user.firstName, QStringLiteral("Ana"));
        QCOMPARE(user.userId, qint64(7));
        // A code confirmation arriving now changes nothing.
        f.service.codeConfirmed = true;
        // Gives a poll that was still alive time to fetch the second confirmation, which would
        // show up as another close request.
        QTest::qWait(300);
        QCOMPARE(closing.size(), 1);
    }

    void tokenErrors() {
        LoginFixture f;
        f.state->open();
        QVERIFY(f.loaded());
        f.state->selectMethod(LoginScreenState::Token);
        // A count to compare with, so the blank token can be shown to send nothing.
        const int before = countOf(f.api.server, "/api/auth/token");

        // Spaces alone count as no token: the message appears at once, without asking the service.
        f.state->setTokenText(QStringLiteral("   "));
        f.state->loginWithDirectToken();
        QCOMPARE(f.state->errorMessage(), QStringLiteral("Ingresa un token de acceso válido"));
        QCOMPARE(countOf(f.api.server, "/api/auth/token"), before);

        // The responder gives no answer for the token path, so this queued one serves it, while
        // the polls going on meanwhile are answered by path.
        f.api.server.enqueue(401, R"({"authenticated": false})");
        f.state->setTokenText(QStringLiteral("wrong"));
        f.state->loginWithDirectToken();
        QVERIFY(f.state->tokenChecking());
        // Starting a new check clears the message left by the blank attempt, before the answer is
        // known.
        QVERIFY(f.state->errorMessage().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !f.state->tokenChecking(); }, 3000));
        QCOMPARE(f.state->errorMessage(),
                 QStringLiteral("Token inválido o inactivo. Verifica el token en @kavex_bot"));
        // A refused token stays in the field so that the user can correct it, but it is not
        // stored.
        QCOMPARE(f.state->tokenText(), QStringLiteral("wrong"));
        QVERIFY(!f.state->signedIn());
        QVERIFY(!f.api.storedToken());

        // Leaving the method and coming back shows the field without the message.
        f.state->selectMethod(LoginScreenState::QrCode);
        f.state->selectMethod(LoginScreenState::Token);
        QVERIFY(f.state->errorMessage().isEmpty());
        QCOMPARE(f.state->tokenText(), QStringLiteral("wrong"));
    }

    void aGoodTokenSignsIn() {
        LoginFixture f;
        QSignalSpy closing(f.state.get(), &LoginScreenState::closeRequested);
        f.state->open();
        QVERIFY(f.loaded());
        f.api.server.enqueue(200, R"({"authenticated": true, "user": )" + kUser + "}");
        // The blanks and the line break around the token must be gone by the time it reaches the
        // field, the request and the store.
        f.clipboard.setText(QStringLiteral("  tok-123 \n"));
        f.state->pasteFromClipboard();
        QCOMPARE(f.state->tokenText(), QStringLiteral("tok-123"));
        f.state->loginWithDirectToken();
        QVERIFY(closing.wait(3000));
        // The service's answer holds only the user here, so the stored token is the one that was
        // entered.
        QCOMPARE(f.api.storedToken(), QStringLiteral("tok-123"));
        bool found = false;
        // Polls are recorded in the same list, so the token check is picked out by its exact path
        // before its JSON body is read.
        for (const RecordedRequest &request : f.api.server.requests())
            if (request.target == "/api/auth/token")
                found = QJsonDocument::fromJson(request.body).object().value("token") == "tok-123";
        QVERIFY(found);
    }

    void clipboardCopiesAndAnEmptyPasteKeepsTheField() {
        LoginFixture f;
        f.state->open();
        QVERIFY(f.loaded());
        f.state->copyActivationCode();
        QCOMPARE(f.clipboard.text(), QStringLiteral("KVX-7F3A"));
        // Copies the link of the running session, the same text the QR encodes.
        f.state->copyQrLink();
        QCOMPARE(f.clipboard.text(), QStringLiteral("https://t.me/kavex_bot?start=s-1"));

        f.state->setTokenText(QStringLiteral("typed"));
        // Only whitespace, which is nothing once trimmed, so pasting it must not wipe what was
        // typed.
        f.clipboard.setText(QStringLiteral("  \n"));
        f.state->pasteFromClipboard();
        QCOMPARE(f.state->tokenText(), QStringLiteral("typed"));
    }

    void closingStopsEveryPollAndDropsLateAnswers() {
        LoginFixture f;
        f.state->open();
        QVERIFY(f.loaded());
        // Both polls must be seen running first, otherwise the silence checked below would prove
        // nothing.
        QVERIFY(QTest::qWaitFor([&] {
            return countOf(f.api.server, "/api/auth/qr/check") >= 1 &&
                   countOf(f.api.server, "/api/auth/activate/check") >= 1;
        }));
        // A confirmation that is on its way when the screen closes signs no one in here.
        f.service.qrConfirmed = true;
        // Destroying the state is what closing means here. The pointer is null from now on, so the
        // rest of the test looks only at the server.
        f.state.reset();
        const int sent = f.api.server.requests().size();
        QTest::qWait(600);
        QCOMPARE(f.api.server.requests().size(), sent);
    }

    // Each character gets a box of its own, and a hyphen becomes a long dash: "AB-CD-E" gives 7
    // boxes, two of them dashes. An answer without a code gives the placeholder KVX—0000.
    void codeBoxes_data() {
        QTest::addColumn<QByteArray>("codeAnswer");
        QTest::addColumn<QStringList>("boxes");
        QTest::addRow("two dashes") << QByteArray(R"({"code": "AB-CD-E"})")
                                    << QStringList{"A", "B", "—", "C", "D", "—", "E"};
        QTest::addRow("no dash") << QByteArray(R"({"code": "7F3A"})")
                                 << QStringList{"7", "F", "3", "A"};
        QTest::addRow("no code") << QByteArray(R"({"expires_in": 60})")
                                 << QStringList{"K", "V", "X", "—", "0", "0", "0", "0"};
    }
    void codeBoxes() {
        QFETCH(QByteArray, codeAnswer);
        QFETCH(QStringList, boxes);
        LoginFixture f;
        f.service.codeAnswer = codeAnswer;
        f.state->open();
        QVERIFY(f.loaded());
        QStringList shown;
        for (const QVariant &segment : f.state->codeSegments()) {
            const QVariantMap box = segment.toMap();
            // The flag and the text must agree in every box, for dashes and for characters alike.
            QCOMPARE(box.value("isDash").toBool(), box.value("text") == QStringLiteral("—"));
            shown << box.value("text").toString();
        }
        QCOMPARE(shown, boxes);
    }

    void activationPageIsShownWithoutScheme() {
        LoginFixture f;
        // The screen has not been opened: the label comes from the settings alone and needs no
        // session.
        QCOMPARE(f.state->activationPageLabel(), QStringLiteral("kavex.example/activate"));
        f.api.config.activationPage = QStringLiteral("http://127.0.0.1:8787/activate");
        f.usePlatform();
        // Only the scheme is cut off, http as well as https; the port and the path stay, since the
        // user has to type them.
        QCOMPARE(f.state->activationPageLabel(), QStringLiteral("127.0.0.1:8787/activate"));
        f.state->selectMethod(LoginScreenState::DeviceCode);
        // The first step for the code method must name the same shortened address as the label.
        QCOMPARE(f.state->guidanceSteps().first().toString(),
                 QStringLiteral("En tu teléfono, tablet o PC entra a 127.0.0.1:8787/activate o "
                                "envía /activar a @kavex_bot."));
    }

    // Minutes and seconds are both padded to two digits: 61 = 1 x 60 + 1 gives 01:01.
    void formatTimer_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addRow("900") << 900 << "15:00";
        QTest::addRow("61") << 61 << "01:01";
        QTest::addRow("5") << 5 << "00:05";
        QTest::addRow("0") << 0 << "00:00";
    }
    void formatTimer() {
        QFETCH(int, seconds);
        QTEST(LoginScreenState::_formatTimer(seconds), "text");
    }

    // The widths sit on both sides of each limit, and the limit itself belongs to the wider
    // layout. At 650 the outer margin goes from 16 to 32 and the panel's from 20 to 36; at 900
    // only the split changes.
    void layoutFollowsTheWindow_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("split");
        QTest::addColumn<int>("outerH");
        QTest::addColumn<int>("panelH");
        QTest::addRow("649") << 649.0 << false << 16 << 20;
        QTest::addRow("650") << 650.0 << false << 32 << 36;
        QTest::addRow("899") << 899.0 << false << 32 << 36;
        QTest::addRow("900") << 900.0 << true << 32 << 36;
    }
    void layoutFollowsTheWindow() {
        QFETCH(qreal, width);
        const QVariantMap layout = LoginScreenState::layoutFor(width);
        QTEST(layout.value("split").toBool(), "split");
        QTEST(layout.value("outerH").toInt(), "outerH");
        QTEST(layout.value("panelH").toInt(), "panelH");
    }
};

// Runs without a window system, which is enough because the clipboard is an in-memory one and no
// view is created.
QTEST_GUILESS_MAIN(TestLoginScreenState)
#include "tst_login_screen_state.moc"
