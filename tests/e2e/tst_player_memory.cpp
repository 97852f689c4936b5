// The real program with the real engine, opening and closing the player many times in one run:
// a viewer resumes a title from "Continuar viendo", watches a few seconds and leaves with
// Escape, again and again. The first player may leave what stays loaded for the next ones;
// after that the program's resident memory must stay level. Each player used to leave 5 to
// 15 MiB behind in the C library's allocator.
#include "app_process.h"
#include "demo_service_process.h"
#include "service_calls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <limits>
#include <optional>

using namespace kavex::test;

namespace {

const QString kLink = QStringLiteral("kavex:stream/m05/720p/1");
constexpr int kCycles = 8;
// What one player may leave behind, on average over the players after the second. Measured on
// two cores: 0.7 to 1.8 MiB with the allocator set up by the program (also with a third
// program keeping one core busy), 5 to 15 MiB with glibc's defaults; on 15 cores, 2.8 MiB with
// the program's four decoding threads, 6.2 to 7.5 MiB with FFmpeg's one per core.
constexpr double kAllowedGrowthPerCycleMiB = 3.5;

double residentMiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// The engine's threads are named "mpv/...". A closed player's core finishes its termination on
// a worker, and one idle core that owns FFmpeg's log stays for the whole run, so memory is only
// compared once the count has come down to that idle core's and stayed there.
int engineThreadCount(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    int count = 0;
    for (const QString &id : ids) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("mpv/"))
            ++count;
    }
    return count;
}

// Waits until the count is at most `ceiling` and has not changed for a second; gives it.
std::optional<int> settledEngineThreads(qint64 pid, int ceiling) {
    int last = -1;
    QElapsedTimer steady;
    QElapsedTimer overall;
    overall.start();
    while (overall.elapsed() < 15000) {
        const int now = engineThreadCount(pid);
        if (now != last) {
            last = now;
            steady.start();
        } else if (now <= ceiling && steady.elapsed() >= 1000) {
            return now;
        }
        QTest::qWait(100);
    }
    return std::nullopt;
}

int elapsedSeconds(AppProcess &app) {
    int seconds = 0;
    const QString text = app.find(QStringLiteral("elapsedText"), QStringLiteral("text"))
                             .value(QStringLiteral("value"))
                             .toString();
    for (const QString &part : text.split(u':'))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

} // namespace

class TestPlayerMemory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }
    void cleanupTestCase() { m_service.stop(); }

    void memoryStaysLevelOverManyPlayers() {
        ServiceCalls service(m_service.url(), m_service.demoToken());
        QCOMPARE(service.addMovieToHistory("p_lucia", kLink, 12000), 200);

        AppProcess app(AppProcess::environmentFor(m_service.url()));
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));
        const qint64 pid = app.process().processId();

        QList<double> after;
        int idleEngineThreads = std::numeric_limits<int>::max();
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            QVERIFY2(app.waitForItem("homeContinueWatching", true, 20000),
                     qPrintable(app.output().right(2000)));
            QTest::qWait(500);
            const std::optional<QPointF> card = app.centreOf("playCircle");
            QVERIFY(card);
            app.command({{"cmd", "click"}, {"x", card->x()}, {"y", card->y()}});
            QVERIFY(app.waitForItem("elapsedText"));
            // The bars, and the elapsed time with them, hide a few seconds after the picture
            // starts: the position is read while they show.
            int start = 0;
            QVERIFY2(QTest::qWaitFor([&] { return (start = elapsedSeconds(app)) > 0; }, 20000),
                     "the title did not play");
            QTest::qWait(4500);
            // Back ten seconds every other time or so, so that the title never comes near its
            // end, where it would leave "Continuar viendo". The bars show again with the seek;
            // the player leaves only once the engine reports from the new position, since the
            // position saved on leaving is the last one it reported.
            if (start >= 16) {
                app.command({{"cmd", "key"}, {"key", int(Qt::Key_Left)}});
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        const int now = elapsedSeconds(app);
                        return now > 0 && now < start;
                    },
                    5000));
                QTest::qWait(1500);
            }
            app.command({{"cmd", "key"}, {"key", int(Qt::Key_Escape)}});
            QVERIFY(app.waitForItem("playerScreen", false));
            const std::optional<int> settled = settledEngineThreads(pid, idleEngineThreads);
            QVERIFY2(settled, "the closed player's engine did not end");
            idleEngineThreads = std::min(idleEngineThreads, *settled);
            // The home screen's shelves reload after the player; their pictures settle.
            QTest::qWait(1500);
            after << residentMiB(pid);
            QVERIFY(after.last() > 0);
            qInfo("after player %d: %.0f MiB", cycle, after.last());
        }

        const double growth = (after.last() - after.at(1)) / (kCycles - 2);
        qInfo("growth per player after the second: %.1f MiB", growth);
        QVERIFY2(
            growth <= kAllowedGrowthPerCycleMiB,
            qPrintable(QStringLiteral("each player left %1 MiB behind").arg(growth, 0, 'f', 1)));

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestPlayerMemory)
#include "tst_player_memory.moc"
