// The real program with the real engine on the demo service's multi-track clip: A steps to the
// next audio track with its name in the toast; the track sheet picks English audio and the
// Spanish forced subtitles; the title played again starts with them; the speed sheet; and the
// volume is kept across a restart. Screenshots of both sheets, wide and at 720, stay in
// build/test-output.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace kavex::test;

namespace {

const QString kLink = QStringLiteral("kavex:stream/m05/720p/1");

/// Clicks a button of the player's bars, first bringing the bars back if they hid themselves,
/// until `shown` is there.
bool clickBarButton(AppProcess &app, const QString &button, const QString &shown) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!app.valueOf(button, "visible").toBool()) {
            app.command({{"cmd", "click"}, {"x", 640}, {"y", 300}});
            QTest::qWait(400);
        }
        app.click(button);
        if (app.waitForItem(shown, true, 1500))
            return true;
    }
    return false;
}

QString toast(AppProcess &app) {
    return app.valueOf("feedbackToast", "text").toString();
}

/// Presses A until the toast names `wanted`, at most once round the list. The tracks come a
/// moment after the picture (later on a busy machine): until then A does nothing, and until the
/// engine has settled on a track the current entry is the automatic one, so A steps through the
/// off entry first.
bool cycleAudioTo(AppProcess &app, const QString &wanted) {
    const QString toastText = QStringLiteral("Audio: ") + wanted;
    for (int press = 0; press < 12; ++press) {
        app.key(Qt::Key_A, QStringLiteral("a"));
        if (QTest::qWaitFor([&] { return toast(app) == toastText; }, 1000))
            return true;
    }
    return false;
}

void grabWideAnd720(AppProcess &app, const QString &name) {
    QTest::qWait(600);
    app.grab(name + "_wide.png");
    app.command({{"cmd", "resize"}, {"width", 720}, {"height", 720}});
    QTest::qWait(700);
    app.grab(name + "_720.png");
    app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 800}});
    QTest::qWait(400);
}

} // namespace

class TestPlayerTracks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }
    void cleanupTestCase() { m_service.stop(); }

    void tracksSheetsLanguageMemoryAndVolume() {
        ServiceCalls service(m_service.url(), m_service.demoToken());
        QCOMPARE(service.addMovieToHistory("p_lucia", kLink, 5000), 200);

        AppProcess app(AppProcess::environmentFor(m_service.url()));
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));
        QVERIFY2(app.resumeFromContinueWatching(), qPrintable(app.output().right(2000)));

        // A steps to the next audio entry and names it: from the first track, English.
        QVERIFY2(cycleAudioTo(app, QStringLiteral("Inglés")), qPrintable(toast(app)));

        // The sheet: automatic, off, Latino, English, and the track named only by its codec.
        QVERIFY(clickBarButton(app, "tracksButton", "audioTile4"));
        QCOMPARE(app.valueOf("audioTile2", "name").toString(), "Español (Latino)");
        QCOMPARE(app.valueOf("audioTile4", "name").toString(), "Pista de Audio 5");
        QCOMPARE(app.valueOf("subtitleTile0", "name").toString(), "Desactivados");
        QCOMPARE(app.valueOf("subtitleTile2", "name").toString(), "Español [Forzados]");
        QCOMPARE(app.valueOf("subtitleTile3", "name").toString(), "Inglés [SDH]");
        QVERIFY(app.valueOf("audioTile3", "selected").toBool());
        QVERIFY(app.click("subtitleTile2"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(app), QStringLiteral("Subtítulos: Español [Forzados]"),
                                  3000);
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("subtitleTile2", "selected").toBool(), 3000);
        grabWideAnd720(app, "player_track_sheet");
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("audioTile0", false));

        // The speed sheet closes after a choice.
        QVERIFY(clickBarButton(app, "speedButton", "speedTile3"));
        grabWideAnd720(app, "player_speed_sheet");
        QVERIFY(app.click("speedTile3"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(app), QStringLiteral("Velocidad: 1.25x"), 3000);
        QVERIFY(app.waitForItem("speedTile3", false));

        // Two steps down in volume, then out.
        app.key(Qt::Key_Down);
        app.key(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(toast(app), QStringLiteral("Volumen: 80%"), 3000);
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));

        // The title again: the same language choices, chosen by the app once the tracks came.
        QVERIFY(app.resumeFromContinueWatching());
        QVERIFY(clickBarButton(app, "tracksButton", "audioTile3"));
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("audioTile3", "selected").toBool(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(app.valueOf("subtitleTile2", "selected").toBool(), 5000);
        app.key(Qt::Key_Escape);
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));

        // After a restart the volume is where it was left: one step up reads 90 %.
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
        QVERIFY2(app.start(), qPrintable(app.output()));
        app.command({{"cmd", "resize"}, {"width", 1280}, {"height", 800}});
        QVERIFY(app.resumeFromContinueWatching());
        QTest::qWait(800);
        app.key(Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(toast(app), QStringLiteral("Volumen: 90%"), 3000);
        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestPlayerTracks)
#include "tst_player_tracks.moc"
