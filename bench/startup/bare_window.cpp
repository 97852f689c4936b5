// The yardstick for the home screen: a Qt Quick window set up like kavex's (OpenGL scene graph,
// the software rasterizer's threads, 1280 × 720, black).
//
// Without arguments it draws one rectangle, prints the time to its first frame and quits: the
// start-up yardstick. With `--slide WIDTHxHEIGHT [SLIDES]` it shows one picture of that size at
// the top of the window and slides it sideways by its width like the home's billboard (900 ms,
// in-out cubic, to a second copy of the picture), SLIDES times with a still second between, and
// prints the frames and CPU time (all threads) of each slide: the idle benchmark's yardstick.
#include "rasterizer_threads.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A photo-like picture: smooth colour with grain, so that nothing about it is cheaper to sample
// than a real banner.
QImage makePicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + grain) % 256,
                           (y * 255 / size.height() + grain) % 256, (x + y + grain) % 256);
        }
    }
    return image;
}

const char *const slideScene = R"(
import QtQuick
Item {
    id: root
    property url picture
    property size pictureSize
    readonly property bool sliding: slide.running
    function start() { row.x = 0; slide.start() }
    Item {
        width: root.pictureSize.width
        height: root.pictureSize.height
        clip: true
        Row {
            id: row
            Repeater {
                model: 2
                Image {
                    source: root.picture
                    width: root.pictureSize.width
                    height: root.pictureSize.height
                    fillMode: Image.PreserveAspectCrop
                }
            }
        }
    }
    NumberAnimation {
        id: slide
        target: row
        property: "x"
        to: -root.pictureSize.width
        duration: 900
        easing.type: Easing.InOutCubic
    }
}
)";

int runSlides(QQuickView &view, QSize size, int slides) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picture.png"));
    makePicture(size).save(file);

    QQmlComponent component(view.engine());
    component.setData(slideScene, QUrl());
    auto *root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("picture"), QUrl::fromLocalFile(file)},
         {QStringLiteral("pictureSize"), size}}));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParentItem(view.contentItem());

    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&frames] { ++frames; });
    int done = 0;
    bool measuring = false;
    int framesAtStart = 0;
    double cpuAtStart = 0;
    // A still second before each slide lets the first frames and the picture's upload settle;
    // a slide ends with the first still 300 ms after its animation.
    QTimer next;
    next.setSingleShot(true);
    QObject::connect(&next, &QTimer::timeout, &view, [&] {
        if (root->property("sliding").toBool())
            return next.start(50);
        if (measuring) {
            std::printf("slide frames %d cpu %.3f\n", frames - framesAtStart,
                        cpuSeconds() - cpuAtStart);
            std::fflush(stdout);
            if (++done == slides)
                return QGuiApplication::quit();
            measuring = false;
            return next.start(1000);
        }
        measuring = true;
        framesAtStart = frames;
        cpuAtStart = cpuSeconds();
        QMetaObject::invokeMethod(root, "start");
        next.start(1200);
    });
    view.show();
    next.start(2000);
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char *argv[]) {
    kavex::host::limitSoftwareRasterizerThreads();
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    view.setFlags(Qt::Window | Qt::FramelessWindowHint);
    view.resize(1280, 720);
    view.setResizeMode(QQuickView::SizeRootObjectToView);

    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == u"--slide") {
        const QStringList size = args.at(2).split(u'x');
        const QSize pictureSize(size.value(0).toInt(), size.value(1).toInt());
        if (pictureSize.isEmpty()) {
            std::fprintf(stderr, "usage: bench_bare_window [--slide WIDTHxHEIGHT [SLIDES]]\n");
            return 2;
        }
        return runSlides(view, pictureSize, args.size() >= 4 ? args.at(3).toInt() : 5);
    }

    view.setSource(QUrl(QStringLiteral("data:text/plain,")));
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app,
        [] {
            std::printf("first-frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QGuiApplication::quit);
        },
        Qt::SingleShotConnection);
    view.show();
    return app.exec();
}
