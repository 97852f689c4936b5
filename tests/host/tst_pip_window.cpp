// The main window as a picture-in-picture: where it goes and its shape, always on top, what it
// returns to (geometry and maximized or full-screen state), the desktop taking it out by itself,
// and the channel's answers to the app. Runs on Qt's offscreen platform.
#include "pip_geometry.h"
#include "pip_window.h"
#include "window_pip_channel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace kavex;
using namespace kavex::host;

namespace {

QRect available(const QWindow &window) {
    // The available area leaves out panels and docks and need not start at 0,0, so positions have
    // to be worked out from its edges.
    return window.screen()->availableGeometry();
}

bool onTop(const QWindow &window) {
    // This reads the flag the window asks for, not the real stacking order.
    return window.flags().testFlag(Qt::WindowStaysOnTopHint);
}

/// A shown main window as the app prepares it: frameless, with a minimum size.
struct MainWindowFixture {
    QWindow window;
    const QRect normal{60, 40, 700, 500};

    MainWindowFixture() {
        window.setFlags(Qt::Window | Qt::FramelessWindowHint);
        // This minimum is larger than the small window, so entering has to lower it and leaving
        // has to put it back.
        window.setMinimumSize(QSize(600, 400));
        window.setGeometry(normal);
        window.show();
    }
};

} // namespace

class TestPipWindow : public QObject {
    Q_OBJECT

private slots:
    void geometry_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("expected");
        // The width is a quarter of the available width, 1920 / 4 = 480, and the height follows
        // the picture, 480 * 9 / 16 = 270. The window sits 24 pixels from the right and bottom
        // edges.
        QTest::newRow("full hd, 16:9") << QRect(0, 0, 1920, 1040) << QSize(1280, 720)
                                       << QRect(1920 - 24 - 480, 1040 - 24 - 270, 480, 270);
        // A wider picture keeps the width and loses height: 480 * 800 / 1920 = 200.
        QTest::newRow("scope picture") << QRect(0, 0, 1920, 1040) << QSize(1920, 800)
                                       << QRect(1920 - 24 - 480, 1040 - 24 - 200, 480, 200);
        // A quarter of 1024 is 256, which is raised to the least width of 320; the height is then
        // 320 * 9 / 16 = 180.
        QTest::newRow("small screen: 320 wide") << QRect(0, 0, 1024, 740) << QSize(1280, 720)
                                                << QRect(1024 - 24 - 320, 740 - 24 - 180, 320, 180);
        // A default QSize is invalid, so the shape falls back to 16:9. The corner is 1920 - 24 -
        // 480 = 1416 and 1040 - 24 - 270 = 746.
        QTest::newRow("no size yet: 16:9")
            << QRect(0, 0, 1920, 1040) << QSize() << QRect(1416, 746, 480, 270);
        // The area's own origin has to be added, or the window would land on the first screen.
        QTest::newRow("second screen, panel on top")
            << QRect(1920, 32, 2560, 1408) << QSize(1280, 720)
            << QRect(1920 + 2560 - 24 - 640, 32 + 1408 - 24 - 360, 640, 360);
        // A portrait picture is kept to half the screen's height.
        QTest::newRow("portrait") << QRect(0, 0, 1920, 1040) << QSize(1080, 1920)
                                  << QRect(1920 - 24 - 320, 1040 - 24 - 520, 320, 520);
        // Here the margins win over the least width: 300 - 2 * 24 = 252. Half the height allows
        // 100, so the top is 200 - 24 - 100 = 76.
        QTest::newRow("tiny screen: fits inside")
            << QRect(0, 0, 300, 200) << QSize(1280, 720) << QRect(24, 76, 252, 100);
    }
    void geometry() {
        QFETCH(QRect, available);
        QFETCH(QSize, picture);
        QFETCH(QRect, expected);
        QCOMPARE(pipGeometry(available, picture), expected);
        QVERIFY(available.contains(pipGeometry(available, picture)));
    }

    void entersInTheCornerOnTopAndComesBack() {
        MainWindowFixture f;
        PipWindow pip(f.window);
        QVERIFY(pip.enter(QSize(1280, 720)));
        QVERIFY(pip.isActive());
        QCOMPARE(f.window.geometry(), pipGeometry(available(f.window), QSize(1280, 720)));
        QVERIFY(onTop(f.window));
        // Adding the on-top flag must not replace the flags the window already had.
        QVERIFY(f.window.flags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(f.window.minimumWidth() <= f.window.width());

        QVERIFY(pip.exit());
        QVERIFY(!pip.isActive());
        QCOMPARE(f.window.geometry(), f.normal);
        QVERIFY(!onTop(f.window));
        QCOMPARE(f.window.minimumSize(), QSize(600, 400));
        QVERIFY(!pip.exit()); // nothing to leave any more
    }

    void returnsToTheStateItHad_data() {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximized") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void returnsToTheStateItHad() {
        QFETCH(Qt::WindowState, state);
        MainWindowFixture f;
        PipWindow pip(f.window);
        // The state changes after the PipWindow was built, so what exit restores has to be what
        // held when enter was called.
        f.window.setWindowStates(state);
        QVERIFY(pip.enter(QSize(1280, 720)));
        // A maximized or full-screen window can't take a small geometry of its own, so entering
        // has to clear the state first.
        QCOMPARE(f.window.windowStates(), Qt::WindowNoState);
        QCOMPARE(f.window.geometry(), pipGeometry(available(f.window), QSize(1280, 720)));

        QVERIFY(pip.exit());
        QCOMPARE(f.window.windowStates(), Qt::WindowStates(state));
        // Un-maximizing later still finds the size it had before.
        f.window.setWindowStates(Qt::WindowNoState);
        QCOMPARE(f.window.geometry(), f.normal);
    }

    void theDesktopTakingTheWindowOutIsReported() {
        MainWindowFixture f;
        PipWindow pip(f.window);
        QSignalSpy left(&pip, &PipWindow::leftByDesktop);
        QVERIFY(pip.enter(QSize(1280, 720)));

        // The state changes here without a call to exit, which is how a desktop does it. The
        // window must report this once, drop its on-top flag and keep the new state instead of
        // going back.
        f.window.setWindowStates(Qt::WindowMaximized); // from the task bar
        QCOMPARE(left.count(), 1);
        QVERIFY(!pip.isActive());
        QVERIFY(!onTop(f.window));
        QCOMPARE(f.window.windowStates(), Qt::WindowMaximized);
        QVERIFY(!pip.exit());
        // Back to a plain window, so the second enter starts without a state to remember.
        f.window.setWindowStates(Qt::WindowNoState);

        // Minimizing the small window is not leaving it.
        QVERIFY(pip.enter(QSize(1280, 720)));
        f.window.setWindowStates(Qt::WindowMinimized);
        QVERIFY(pip.isActive());
        // The count is still the 1 from the maximizing above, so minimizing added no report.
        QCOMPARE(left.count(), 1);
    }

    void keepsThePicturesShapeWhenResized() {
        MainWindowFixture f;
        PipWindow pip(f.window);
        // The picture is twice as wide as high. The first resize keeps the width, 500 / 2 = 250;
        // the second changes only the height, so that is kept and the width follows, 300 * 2 =
        // 600.
        QVERIFY(pip.enter(QSize(1000, 500)));
        f.window.resize(500, 400); // dragged from the right edge
        QTRY_COMPARE(f.window.size(), QSize(500, 250));
        f.window.resize(500, 300); // dragged from the bottom edge
        QTRY_COMPARE(f.window.size(), QSize(600, 300));
    }

    void theChannelDrivesTheWindowAndReportsTheDesktop() {
        MainWindowFixture f;
        WindowPipChannel channel(f.window);
        QList<QPair<QString, QVariant>> reports;
        channel.setMethodCallHandler([&](const QString &method, const QVariant &argument) {
            reports.append({method, argument});
        });

        // A false answer means the method is known but could not be done, here for want of a
        // height and then for a negative width. An unknown method gives no value at all.
        QCOMPARE(channel.handle("enterPip", {{"width", 16}}), std::optional(QVariant(false)));
        QCOMPARE(channel.handle("enterPip", {{"width", -4}, {"height", 9}}),
                 std::optional(QVariant(false)));
        QCOMPARE(channel.handle("resize", {}), std::nullopt);
        QVERIFY(!onTop(f.window));

        QCOMPARE(channel.handle("enterPip", {{"width", 16}, {"height", 9}}),
                 std::optional(QVariant(true)));
        QVERIFY(onTop(f.window));
        QCOMPARE(channel.handle("exitPip", {}), std::optional(QVariant(true)));
        QCOMPARE(channel.handle("exitPip", {}), std::optional(QVariant(false)));
        QVERIFY(reports.isEmpty()); // its own changes are not reported back

        QCOMPARE(channel.handle("enterPip", {{"width", 16}, {"height", 9}}),
                 std::optional(QVariant(true)));
        // The app did not ask for this change, so the channel has to tell it: one call, with false
        // for no longer in picture-in-picture.
        f.window.setWindowStates(Qt::WindowFullScreen);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().first, QStringLiteral("onPipModeChanged"));
        QCOMPARE(reports.first().second, QVariant(false));
    }
};

// Windows need a GUI application object, so the main without one will not do here.
QTEST_MAIN(TestPipWindow)
#include "tst_pip_window.moc"
