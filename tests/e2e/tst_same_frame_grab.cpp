// A live grab under the OpenGL scene graph (Xvfb, where the swap does not wait for the display):
// when its source changes once, the window shows the change in the grab, and with
// SameFrameGrab it does so in one frame instead of following it with a frame of the grab's own.
// The screen's copy of the window is what was last put on screen, not a frame drawn for the
// copy, so it shows whether that one frame already held the new picture.
#include "presentation/components/effects/same_frame_grab.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTest>

using kavex::SameFrameGrab;

namespace {

constexpr auto kScene = R"(
import QtQuick
Item {
    width: 200
    height: 100
    Rectangle { objectName: "source"; width: 100; height: 100; color: "red" }
    ShaderEffectSource {
        objectName: "grab"
        x: 100
        width: 100
        height: 100
        sourceItem: parent.children[0]
    }
})";

// A window showing kScene: a picture on the left and a live grab of it on the right.
struct Scene {
    QQuickView view;
    QQuickItem *source = nullptr;
    QQuickItem *grab = nullptr;

    bool make() {
        view.setColor(Qt::black);
        QQmlComponent component(view.engine());
        component.setData(kScene, QUrl());
        auto *root = qobject_cast<QQuickItem *>(component.create());
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            return false;
        }
        root->setParentItem(view.contentItem());
        view.resize(200, 100);
        source = root->findChild<QQuickItem *>(QStringLiteral("source"));
        grab = root->findChild<QQuickItem *>(QStringLiteral("grab"));
        return source && grab;
    }
};

// Waits until the window has drawn nothing for a while, and gives the frames drawn meanwhile.
int settle(QQuickWindow &window) {
    int frames = 0;
    const auto counter =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; });
    int before = -1;
    while (before != frames) {
        before = frames;
        QTest::qWait(400);
    }
    QObject::disconnect(counter);
    return frames;
}

} // namespace

class SameFrameGrabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL); }

    void oneChangeOfTheSourceIsOneFrame_data() {
        QTest::addColumn<bool>("quiet");
        // Qt's own behaviour, the reason for the helper: the grab's extra frame.
        QTest::newRow("plain grab") << false;
        QTest::newRow("with SameFrameGrab") << true;
    }

    void oneChangeOfTheSourceIsOneFrame() {
        QFETCH(bool, quiet);

        Scene scene;
        QVERIFY(scene.make());
        QQuickView &view = scene.view;
        QQuickItem *source = scene.source;
        QQuickItem *grab = scene.grab;
        SameFrameGrab helper;
        if (quiet)
            helper.setGrab(grab);
        QCOMPARE(helper.grab(), quiet ? grab : nullptr);

        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        // A first change after the texture is made, so that the helper has seen it.
        source->setProperty("color", QColor(Qt::green));
        settle(view);

        source->setProperty("color", QColor(Qt::blue));
        const int frames = settle(view);
        if (quiet)
            QCOMPARE(frames, 1);
        else
            QVERIFY2(frames >= 2, qPrintable(QString::number(frames)));

        const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QColor inSource = shown.pixelColor((QPointF(50, 50) * ratio).toPoint());
        const QColor inGrab = shown.pixelColor((QPointF(150, 50) * ratio).toPoint());
        QCOMPARE(inSource, QColor(Qt::blue));
        QCOMPARE(inGrab, QColor(Qt::blue));
    }

    void aGrabDeletedWhileTheWindowDrawsIsLetGo() {
        Scene scene;
        QVERIFY(scene.make());
        QQuickView &view = scene.view;
        QQuickItem *source = scene.source;
        QQuickItem *grab = scene.grab;
        SameFrameGrab helper;
        helper.setGrab(grab);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        settle(view);

        delete grab;
        QCOMPARE(helper.grab(), nullptr);
        source->setProperty("color", QColor(Qt::blue));
        QVERIFY(settle(view) >= 1);
    }
};

QTEST_MAIN(SameFrameGrabTest)
#include "tst_same_frame_grab.moc"
