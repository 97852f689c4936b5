// 500 distinct posters from a loopback server, shown at card size (KavexNetworkImage, decoded at
// 360 x 540): the time until every one is on screen, the peak memory of the client process and
// the most downloads in flight. A second pass shows the same posters from the disk cache.
//
// The server runs in a child process (this program with --serve) so its posters do not count
// in the client's memory. Usage: bench_images [count] [latency-ms]

#include "core/config/app_config.h"
#include "data/services/image_loader_service.h"
#include "platform/plugin_registry.h"
#include "presentation/components/images/kavex_network_image_state.h"
#include "scripted_http_server.h"
#include "startup/qml_engine_setup.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>

using namespace kavex;

namespace {

// A poster with detail all over, like a real one: a gradient, shapes and grain.
QByteArray makePoster(int index) {
    // 600 x 900 has the same 2:3 shape as the 360 x 540 decode size but more pixels, so each
    // poster has to be scaled down. RGB32 keeps one 32-bit QRgb per pixel, which the grain loop
    // below relies on.
    QImage image(600, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 900);
    // Steps of 37 degrees visit all 360 hues before repeating, so poster 360 has the gradient of
    // poster 0; the seed below still sets the two apart.
    gradient.setColorAt(0, QColor::fromHsv((index * 37) % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 37 + 140) % 360, 180, 60));
    painter.fillRect(image.rect(), gradient);
    // Seeded from the index, so a poster has the same shapes and grain on every run.
    QRandomGenerator random(quint32(index + 1));
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 160, 200, 140));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(random.bounded(600), random.bounded(900), 40 + random.bounded(200),
                            40 + random.bounded(200));
    }
    painter.end();
    // Grain on every third pixel of every second row. Multiplying by 0x010101 copies one value of
    // 0 to 15 into red, green and blue (5 gives 0x050505), so the XOR changes only their low four
    // bits.
    for (int y = 0; y < image.height(); y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            line[x] ^= random.bounded(0x10) * 0x010101;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The child process's side. It draws every poster before listening, so that drawing never adds to
// a response time, then serves them from its event loop until the parent kills it.
int serve(int count, int latencyMs) {
    QList<QByteArray> posters;
    for (int i = 0; i < count; ++i)
        posters << makePoster(i);
    test::ScriptedHttpServer server;
    static const QRegularExpression path(QStringLiteral("^/p/(\\d+)\\.jpg$"));
    server.setResponder(
        [&](const test::RecordedRequest &request) -> std::optional<test::ScriptedResponse> {
            // Without a match the captured text is empty and the index reads as 0, a valid poster,
            // hence the separate hasMatch() test. The pattern admits digits only, so no negative
            // index gets through.
            const auto match = path.match(QString::fromUtf8(request.target));
            const int index = match.captured(1).toInt();
            if (!match.hasMatch() || index >= posters.size())
                return std::nullopt;
            test::ScriptedResponse response;
            response.body = posters[index];
            response.headers = {{"Content-Type", "image/jpeg"}};
            response.delay = std::chrono::milliseconds(latencyMs);
            return response;
        });
    if (!server.listen())
        return 1;
    // The parent waits for this line to learn the address. Stdout is a pipe there and so
    // block-buffered: without the flush the line would stay in the buffer and the parent would
    // time out.
    std::printf("%s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    return QGuiApplication::exec();
}

// Gives the first number after the field name, so "VmRSS:   2048 kB" yields 2048; -1 when the file
// or the field is not there.
qint64 procStatusKb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// What one showing measured. After a timeout ready + failed is less than the number of posters; if
// the scene cannot be made, ready stays 0.
struct Pass {
    qint64 ms = 0;
    int ready = 0;
    int failed = 0;
    int mostInFlight = 0;
};

// Builds a scene with all the cards at once and runs a local event loop until each is ready or
// failed. The scene is destroyed on return, so the next pass starts with new items.
Pass showAll(QQuickView &view, const QString &baseUrl, int count) {
    const QByteArray qml = QStringLiteral(R"(
import QtQuick
import Kavex
Flow {
    width: 1280
    Repeater {
        model: %1
        KavexNetworkImage {
            width: 180; height: 270; cacheWidth: 360; cacheHeight: 540
            url: "%2/p/" + index + ".jpg"
        }
    }
})")
                               .arg(count)
                               .arg(baseUrl)
                               .toUtf8();
    Pass pass;
    QTimer sampler; // downloads in flight, read between events on the loader's own thread
    sampler.setTimerType(Qt::PreciseTimer);
    // Runs only while the loop below handles events. It keeps the highest count seen, so a peak
    // shorter than the gap between two ticks can be missed.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        pass.mostInFlight =
            std::max(pass.mostInFlight, ImageLoaderService::instance().activeCount());
    });
    sampler.start(1);

    // Started before the QML is compiled, so the time includes making the scene.
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl::fromLocalFile(QStringLiteral("/bench/Posters.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        qWarning().noquote() << component.errorString();
        return pass;
    }
    auto *item = qobject_cast<QQuickItem *>(root.get());
    // Sets the visual parent only; the unique_ptr still owns the item.
    item->setParentItem(view.contentItem());
    // Items a Repeater makes hang off the visual tree only, out of findChildren()'s reach.
    QList<KavexNetworkImageState *> states;
    // A std::function, so that the lambda can call itself. The walk visits every item, so each
    // looks at its direct children only; a deeper search could list a state twice.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
        states += at->findChildren<KavexNetworkImageState *>(Qt::FindDirectChildrenOnly);
        for (QQuickItem *child : at->childItems())
            collect(child);
    };
    collect(item);
    QEventLoop loop;
    // Counts afresh on every change, since one state can change more than once on its way to Ready
    // or Error.
    const auto settled = [&] {
        pass.ready = 0;
        pass.failed = 0;
        for (const KavexNetworkImageState *state : states) {
            pass.ready += state->status() == KavexNetworkImageState::Ready;
            pass.failed += state->status() == KavexNetworkImageState::Error;
        }
        if (pass.ready + pass.failed == count)
            loop.quit();
    };
    for (const KavexNetworkImageState *state : states)
        QObject::connect(state, &KavexNetworkImageState::statusChanged, &loop, settled);
    // Ends the wait after two minutes if some poster never settles. With the loop as context, the
    // timer cannot fire into a later pass.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    pass.ms = clock.elapsed();
    view.grabWindow(); // one frame with everything uploaded
    return pass;
}

} // namespace

int main(int argc, char **argv) {
    // Has to be set before QGuiApplication is constructed, which picks the platform plugin; a
    // platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    QGuiApplication app(argc, argv);
    if (args.value(0) == u"--serve")
        return serve(args.value(1).toInt(), args.value(2).toInt());

    const int count = args.value(0, QStringLiteral("500")).toInt();
    const int latencyMs = args.value(1, QStringLiteral("20")).toInt();

    QProcess server;
    server.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--serve"), QString::number(count), QString::number(latencyMs)});
    // The wait is long because the child prints its address only after drawing all the posters.
    if (!server.waitForReadyRead(120000))
        qFatal("the poster server did not start");
    const QString baseUrl = QString::fromUtf8(server.readLine()).trimmed();

    // A new, empty directory, so the first pass cannot find posters left by an earlier run.
    QTemporaryDir cacheRoot;
    QNetworkAccessManager network;
    ImageLoaderService::instance().configure(&network, cacheRoot.path());

    AppConfig config = loadAppConfig(QString(), QProcessEnvironment());
    PluginRegistry registry(config, QProcessEnvironment());
    registry.setAssetsDirectory(QStringLiteral(KAVEX_BIN_DIR "/assets"));
    QQuickView view;
    setUpQmlEngine(*view.engine(), registry);
    view.resize(1280, 720);
    view.show();
    const qint64 baselineKb = procStatusKb("VmRSS:");

    const Pass network_ = showAll(view, baseUrl, count);
    // VmHWM is a high-water mark that does not fall by itself, so it is read before the disk pass
    // can raise it.
    const qint64 peakKb = procStatusKb("VmHWM:");

    // Same posters, memory cache emptied: they come from the disk cache.
    ImageLoaderService::instance().configure(&network, cacheRoot.path());
    const Pass disk = showAll(view, baseUrl, count);

    std::printf("posters                          %d (%d ms simulated latency each)\n", count,
                latencyMs);
    std::printf("all on screen, from the network  %lld ms (%d shown, %d failed)\n",
                static_cast<long long>(network_.ms), network_.ready, network_.failed);
    std::printf("most downloads in flight         %d\n", network_.mostInFlight);
    std::printf("all on screen, from disk cache   %lld ms (%d shown, %d failed)\n",
                static_cast<long long>(disk.ms), disk.ready, disk.failed);
    std::printf("RSS before the posters           %.1f MB\n", baselineKb / 1024.0);
    std::printf("peak RSS after the network pass  %.1f MB\n", peakKb / 1024.0);
    std::printf("peak RSS at the end              %.1f MB\n", procStatusKb("VmHWM:") / 1024.0);

    server.kill();
    server.waitForFinished();
    // Succeeds only if both passes showed every poster; a failed download or a timeout gives 1.
    return network_.ready == count && disk.ready == count ? 0 : 1;
}
