// Picture-in-picture on the player's state, with a scripted native side: entering and leaving,
// the shape asked for, native full screen left first, the native side's own reports, an
// unavailable or failing channel, the compact overlay's close button and auto-hide, and closing.
#include "player_fixture.h"
#include "presentation/components/window/window_frame_controller.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace kavex;
using namespace kavex::test;

namespace {

QString panscan(const FakePlayerEngine &engine) {
    QString value;
    for (const auto &[name, v] : engine.properties) {
        if (name == u"panscan")
            value = v;
    }
    return value;
}

bool frameFullScreen() {
    return WindowFrameController::instance().isFullScreen();
}

} // namespace

class TestPlayerPip : public QObject {
    Q_OBJECT

private slots:
    void init() { WindowFrameController::instance().setFullScreen(false); }

    void entersWithTheFallbackShapeAndComesBack() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        PlayerPip *pip = f.state->pip();

        // Before the engine reported the picture's size, a 16×9 window is asked for.
        QCoro::waitFor(pip->_togglePip());
        QCOMPARE(f.pip.calls, QStringList{"enterPip"});
        QCOMPARE(f.pip.arguments.first(), (QVariantMap{{"width", 16}, {"height", 9}}));
        QVERIFY(pip->isPipMode());
        QVERIFY(pip->showPipOverlay());
        QVERIFY(!f.controls->showControls());
        QVERIFY(!f.controls->showControlsOverlay());
        QVERIFY(frameFullScreen());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Picture-in-Picture"));
        QCOMPARE(panscan(*f.engine), QStringLiteral("1.0"));

        QVERIFY(f.controls->handleKey(Qt::Key_P));
        QTRY_VERIFY(!pip->isPipMode());
        QCOMPARE(f.pip.calls, (QStringList{"enterPip", "exitPip"}));
        QVERIFY(f.controls->showControls());
        QVERIFY(f.controls->showControlsOverlay());
        QVERIFY(!frameFullScreen());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Ventana normal"));
        QCOMPARE(panscan(*f.engine), QStringLiteral("0.0"));

        // Once the size is known, the window takes the picture's shape.
        f.engine->setSize(1280, 534);
        QCoro::waitFor(pip->_togglePip());
        QCOMPARE(f.pip.arguments.last(), (QVariantMap{{"width", 1280}, {"height", 534}}));
    }

    void pInNativeFullScreenLeavesItAndEntersInOneStep() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        QVERIFY(f.controls->handleKey(Qt::Key_F));
        QVERIFY(f.window.isFullScreen());

        QVERIFY(f.controls->handleKey(Qt::Key_P));
        QTRY_VERIFY(f.state->pip()->isPipMode());
        QVERIFY(!f.window.isFullScreen());
        QVERIFY(!f.controls->isNativeFullscreen());
        QCOMPARE(f.pip.calls, QStringList{"enterPip"});
        QVERIFY(frameFullScreen()); // the small window has no title bar

        // Escape in picture-in-picture goes back to the normal player, not out of it.
        QSignalSpy closing(f.state.get(), &PlayerScreenState::closeRequested);
        QVERIFY(f.controls->handleKey(Qt::Key_Escape));
        QTRY_VERIFY(!f.state->pip()->isPipMode());
        QCOMPARE(f.pip.calls.last(), QStringLiteral("exitPip"));
        QCOMPARE(closing.count(), 0);
    }

    void followsTheNativeSidesReports() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        PlayerPip *pip = f.state->pip();
        QCoro::waitFor(pip->_togglePip());
        QVERIFY(pip->isPipMode());

        // The desktop took the window out: the normal layout without an exitPip, the controls
        // still hidden until a tap, the frame as it was.
        f.pip.report("onPipModeChanged", false);
        QVERIFY(!pip->isPipMode());
        QCOMPARE(f.pip.calls, QStringList{"enterPip"});
        QVERIFY(!f.controls->showControls());
        QVERIFY(f.controls->showControlsOverlay());
        QVERIFY(frameFullScreen());

        f.controls->_showControlsTemporarily();
        f.pip.report("onPipModeChanged", true);
        QVERIFY(pip->isPipMode());
        QVERIFY(!f.controls->showControls());

        f.pip.report("somethingElse", false); // other methods are ignored
        QVERIFY(pip->isPipMode());
        f.pip.report("onPipModeChanged", QVariant()); // null reads as no
        QVERIFY(!pip->isPipMode());
    }

    void anUnavailableChannelChangesNothing_data() {
        QTest::addColumn<std::optional<QVariant>>("answer");
        QTest::newRow("no native handler") << std::optional<QVariant>();
        QTest::newRow("no") << std::optional(QVariant(false));
        QTest::newRow("null") << std::optional(QVariant());
        QTest::newRow("not a yes/no") << std::optional(QVariant(QStringLiteral("yes")));
    }
    void anUnavailableChannelChangesNothing() {
        QFETCH(std::optional<QVariant>, answer);
        PlayerFixture f;
        f.pip.answer = answer;
        QVERIFY(f.openAndStart());
        f.controls->_showControlsTemporarily();

        QVERIFY(f.controls->handleKey(Qt::Key_P));
        QTRY_COMPARE(f.controls->feedbackMessage(), QStringLiteral("PiP no disponible"));
        QVERIFY(!f.state->pip()->isPipMode());
        QVERIFY(f.controls->showControls());
        QVERIFY(!frameFullScreen());
        QVERIFY(panscan(*f.engine).isEmpty());
    }

    void aPlatformWithoutTheChannelAnswersNo() {
        PlayerFixture f;
        f.registry.registerPipChannel(nullptr);
        QVERIFY(f.openAndStart());
        QCoro::waitFor(f.state->pip()->_togglePip());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("PiP no disponible"));
        QVERIFY(!f.state->pip()->isPipMode());
    }

    void aFailedExitStillReturnsToTheNormalLayout() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        QCoro::waitFor(f.state->pip()->_togglePip());
        f.pip.answer = std::nullopt;
        QCoro::waitFor(f.state->pip()->_togglePip());
        QVERIFY(!f.state->pip()->isPipMode());
        QVERIFY(f.controls->showControls());
        QVERIFY(!frameFullScreen());
        QCOMPARE(f.controls->feedbackMessage(), QStringLiteral("Ventana normal"));
    }

    void theCloseButtonLeavesThenClosesThePlayer() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        QCoro::waitFor(f.state->pip()->_togglePip());
        QSignalSpy closing(f.state.get(), &PlayerScreenState::closeRequested);
        f.pip.holdAnswers = true;
        f.state->pip()->closeFromPip();
        QCOMPARE(f.pip.calls.last(), QStringLiteral("exitPip"));
        QCOMPARE(closing.count(), 0); // only once the native side answered
        f.pip.release();
        QTRY_COMPARE(closing.count(), 1);
    }

    void closingInPictureInPictureLeavesItAndDropsLateAnswers() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        QCoro::waitFor(f.state->pip()->_togglePip());
        f.state->_close();
        QCOMPARE(f.pip.calls, (QStringList{"enterPip", "exitPip"}));

        // The closed player's listener does nothing any more.
        f.pip.report("onPipModeChanged", false);
        QVERIFY(f.state->pip()->isPipMode());

        // An answer that comes after the close changes nothing.
        PlayerFixture g;
        QVERIFY(g.openAndStart());
        g.pip.holdAnswers = true;
        g.state->pip()->togglePip();
        g.state->pip()->togglePip(); // a second P while the first is on its way sends nothing
        QCOMPARE(g.pip.calls, QStringList{"enterPip"});
        g.state->_close();
        g.pip.release();
        QTest::qWait(20);
        QVERIFY(!g.state->pip()->isPipMode());
        QVERIFY(!frameFullScreen());
    }

    void theCompactOverlaysControlsFollowThePointer() {
        PlayerFixture f;
        QVERIFY(f.openAndStart());
        PlayerPip *pip = f.state->pip();
        QCoro::waitFor(pip->_togglePip());
        QVERIFY(!pip->showPipControls());

        pip->pointerMoved();
        QVERIFY(pip->showPipControls());
        QTRY_VERIFY(!pip->showPipControls()); // hidden again after its timer

        pip->tapped();
        QVERIFY(pip->showPipControls());
        pip->tapped();
        QVERIFY(!pip->showPipControls());
    }
};

QTEST_GUILESS_MAIN(TestPlayerPip)
#include "tst_player_pip.moc"
