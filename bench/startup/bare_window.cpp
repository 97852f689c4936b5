// The yardstick for start-up: a Qt Quick window set up like kavex's (OpenGL scene graph,
// 1280 × 720, black), drawing one rectangle. It prints the time to its first frame and quits.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[]) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setColor(Qt::black);
    view.setFlags(Qt::Window | Qt::FramelessWindowHint);
    view.resize(1280, 720);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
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
