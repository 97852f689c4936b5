// The real libmpv engine opened, played and closed many times over, as someone going from title
// to title does: every engine's threads end with it, and (in the sanitised build) nothing it
// allocated outlives it.
#include "player/mpv_core.h"
#include "player/mpv_player.h"
#include "scripted_http_server.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

using namespace kavex;
using namespace kavex::test;

namespace {

constexpr int kCycles = 20;
const QByteArray kClipPath = QByteArrayLiteral("/media/clip.mkv");

// Threads of this process; -1 where the system does not list them.
int threadCount() {
#ifdef Q_OS_LINUX
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
#else
    return -1;
#endif
}

} // namespace

class TestPlayerEngineCycles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // libmpv refuses to start under a locale whose decimal point is not ".".
        std::setlocale(LC_NUMERIC, "C");
        // Two seconds with a picture and a sound, made here so that the test needs none of the
        // demo clips. Matroska reads front to back, so the server needs no byte ranges.
        QVERIFY(m_dir.isValid());
        const QString clip = m_dir.filePath(QStringLiteral("clip.mkv"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-hide_banner",
                                                "-loglevel",
                                                "error",
                                                "-nostdin",
                                                "-y",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "testsrc2=size=160x90:rate=25:duration=2",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=frequency=440:duration=2",
                                                "-c:v",
                                                "libx264",
                                                "-preset",
                                                "ultrafast",
                                                "-c:a",
                                                "aac",
                                                "-shortest",
                                                clip});
        QVERIFY2(ffmpeg.waitForFinished(60000), "ffmpeg did not finish (is it installed?)");
        QVERIFY2(ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0,
                 ffmpeg.readAllStandardError().constData());
        QFile file(clip);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_clip = file.readAll();
        QVERIFY(!m_clip.isEmpty());
    }

    void openPlayAndCloseLeavesNoThreadBehind() {
        if (threadCount() < 0)
            QSKIP("This system does not list a process's threads");
        ScriptedHttpServer server;
        QVERIFY(server.listen());
        server.setResponder([clip = m_clip](const RecordedRequest &request) {
            if (request.target != kClipPath)
                return std::optional<ScriptedResponse>();
            ScriptedResponse response;
            response.body = clip;
            response.headers = {{"Content-Type", "video/x-matroska"}};
            return std::optional(response);
        });
        const QString url = server.baseUrl() + QString::fromLatin1(kClipPath);

        // The first cycle starts what stays for the whole run: FFmpeg's log relay with its
        // idle core, and the thread that ends engines.
        playOnce(url);
        if (QTest::currentTestFailed())
            return;
        const int baseline = threadCount();
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            playOnce(url);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("cycle %1").arg(cycle)));
        }
        // An engine's threads are joined by its termination, which has ended once no core is
        // left; an idle pool thread may still retire, never a new one stay.
        QTRY_VERIFY2_WITH_TIMEOUT(
            threadCount() <= baseline,
            qPrintable(QStringLiteral("%1 threads, %2 before").arg(threadCount()).arg(baseline)),
            10000);
        QCOMPARE(server.requests().size(), kCycles + 1);
    }

private:
    // One player from creation to a moving position, then closed; returns once its core has
    // finished shutting down.
    void playOnce(const QString &url) {
        {
            MpvPlayer player;
            QVERIFY(player.core());
            QSignalSpy playing(&player, &PlayerEngine::playingChanged);
            QStringList errors;
            connect(&player, &PlayerEngine::errorOccurred, &player,
                    [&errors](const QString &text) { errors << text; });
            const auto failed = qScopeGuard([&errors] {
                if (QTest::currentTestFailed())
                    qWarning() << "The engine reported:" << errors;
            });
            qint64 position = 0;
            connect(&player, &PlayerEngine::positionChanged, &player,
                    [&position](qint64 ms) { position = ms; });
            // No window to draw in and maybe no sound device here: both go to the null outputs,
            // which still take every decoded frame.
            for (const char *output : {"vo", "ao"}) {
                auto set =
                    player.setPropertyText(QString::fromLatin1(output), QStringLiteral("null"));
                QCOMPARE(QCoro::waitFor(set), std::nullopt);
            }
            QCOMPARE(player.open(url, {}), std::nullopt);
            player.setSurfaceReady();
            QTRY_VERIFY_WITH_TIMEOUT(!playing.isEmpty() && playing.last().constFirst().toBool(),
                                     10000);
            QTRY_VERIFY_WITH_TIMEOUT(position > 0, 10000);
            player.dispose();
        }
        QTRY_COMPARE_WITH_TIMEOUT(MpvCore::coresInProcess(), 0, 10000);
    }

    QTemporaryDir m_dir;
    QByteArray m_clip;
};

QTEST_GUILESS_MAIN(TestPlayerEngineCycles)
#include "tst_player_engine_cycles.moc"
