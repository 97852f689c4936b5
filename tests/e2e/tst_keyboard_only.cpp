// The whole program against the demo service under Xvfb, driven by keys alone: from the start,
// a signed-in viewer picks a profile if asked, walks the home to a series with Tab and the arrows,
// opens its page with Enter, reaches an episode and plays it, opens and leaves the speed and the
// audio/subtitle sheets, and goes back with Escape twice; each time the keyboard lands on the
// control that opened what closed, with its focus ring drawn; a last click draws no ring. Items
// are found by their kind through the probe, never by the demo's titles. The screenshots stay in
// build/test-output.
#include "app_process.h"
#include "demo_service_process.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QTest>
#include <functional>

using namespace kavex::test;

namespace {

QJsonObject focusOf(AppProcess &app) {
    return app.command({{"cmd", "focus"}, {"properties", QJsonArray{"mediaType", "mediaId"}}});
}

QString describe(const QJsonObject &focus) {
    return QString::fromUtf8(QJsonDocument(focus).toJson(QJsonDocument::Compact));
}

QRectF rectOf(const QJsonObject &rect) {
    return QRectF(rect.value("x").toDouble(), rect.value("y").toDouble(),
                  rect.value("width").toDouble(), rect.value("height").toDouble());
}

QString shelfOf(const QJsonObject &focus) {
    const QJsonArray ancestors = focus.value("ancestors").toArray();
    for (const QJsonValue &name : ancestors) {
        if (name.toString().endsWith(QLatin1String("Shelf")))
            return name.toString();
    }
    return {};
}

// Presses `key` until `reached` holds for what has the focus, at most `limit` times.
QJsonObject pressUntil(AppProcess &app, Qt::Key key,
                       const std::function<bool(const QJsonObject &)> &reached, int limit = 20) {
    QJsonObject focus = focusOf(app);
    for (int i = 0; i < limit && !reached(focus); ++i) {
        app.key(key);
        QTest::qWait(150);
        focus = focusOf(app);
    }
    return focus;
}

bool named(const QJsonObject &focus, const QString &objectName) {
    return focus.value("objectName").toString() == objectName;
}

// Exactly one focus ring is drawn, fully shown, around the focused item (a lifted card's ring
// follows its scale; a top-10 card's surrounds its poster, beside the rank), and its outline is
// light blue in the window's pixels.
void checkRing(AppProcess &app, const QString &screenshot) {
    QJsonObject focus;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     focus = focusOf(app);
                     const QJsonArray rings = focus.value("rings").toArray();
                     return rings.size() == 1;
                 },
                 3000),
             qPrintable(describe(focus)));
    QTest::qWait(300); // the ring's fade and a card's lift
    focus = focusOf(app);
    const QRectF item = rectOf(focus.value("rect").toObject());
    const QJsonArray rings = focus.value("rings").toArray();
    QCOMPARE(rings.size(), 1);
    const QRectF ring = rectOf(rings.first().toObject());
    QVERIFY2(item.contains(ring.center()) && ring.intersected(item).width() > item.width() * 0.6,
             qPrintable(describe(focus)));
    QVERIFY2(ring.width() < item.width() * 1.15 + 20 && ring.height() < item.height() * 1.15 + 20,
             qPrintable(describe(focus)));

    const QImage shot = app.grab(screenshot);
    QVERIFY(!shot.isNull());
    // Across the middle of the ring's top edge, the outline's light blue.
    const int x = int(ring.center().x());
    bool lit = false;
    QStringList seen;
    for (int y = int(ring.top()) - 2; y <= int(ring.top()) + 4 && !lit; ++y) {
        const QColor colour = shot.pixelColor(x, y);
        seen.append(colour.name());
        lit = colour.blue() > 200 && colour.green() > 150 && colour.red() < 170;
    }
    QVERIFY2(
        lit,
        qPrintable(QStringLiteral("%1 at x %2 in %3").arg(seen.join(u' ')).arg(x).arg(screenshot)));
}

// "mm:ss" or "h:mm:ss" in seconds.
int secondsOf(const QString &text) {
    int seconds = 0;
    for (const QString &part : text.split(u':'))
        seconds = seconds * 60 + part.toInt();
    return seconds;
}

} // namespace

class TestKeyboardOnly : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorString())); }
    void cleanupTestCase() { m_service.stop(); }

    void fromTheStartToAPlayingEpisodeAndBack() {
        AppProcess app(AppProcess::environmentFor(m_service.url()));
        QVERIFY2(app.startSignedIn(m_service.demoToken()), qPrintable(app.output()));

        // A profile picker at the start takes the keyboard: Enter chooses the card it starts on.
        QVERIFY(QTest::qWaitFor(
            [&] {
                return app.find("homeTop10Shelf").value("found").toBool() ||
                       app.find("profilePickerScreen").value("found").toBool();
            },
            20000));
        if (app.find("profilePickerScreen").value("found").toBool()) {
            QVERIFY(app.waitForPagesSettled());
            QVERIFY(QTest::qWaitFor([&] { return named(focusOf(app), "profileCards"); }, 5000));
            app.key(Qt::Key_Return);
            QVERIFY(app.waitForItem("profilePickerScreen", false));
        }
        QVERIFY2(app.waitForItem("homeTop10Shelf", true, 20000), qPrintable(app.output()));
        QVERIFY(app.waitForPagesSettled());
        QTest::qWait(800);

        // Tab reaches the first poster row; Down goes from row to row to a series. The shelf it
        // is found on stays the same kind of shelf, whatever the catalogue holds.
        QJsonObject focus = pressUntil(app, Qt::Key_Tab, [](const QJsonObject &f) {
            return f.value("type").toString() == u"AppleTvCard";
        });
        QVERIFY2(focus.value("type").toString() == u"AppleTvCard", qPrintable(describe(focus)));
        focus = pressUntil(
            app, Qt::Key_Down,
            [](const QJsonObject &f) {
                return f.value("values").toObject().value("mediaType").toString() == u"series";
            },
            8);
        if (focus.value("values").toObject().value("mediaType").toString() != u"series") {
            // No row starts with a series here: along the last row reached.
            focus = pressUntil(app, Qt::Key_Right, [](const QJsonObject &f) {
                return f.value("values").toObject().value("mediaType").toString() == u"series";
            });
        }
        QCOMPARE(focus.value("values").toObject().value("mediaType").toString(),
                 QStringLiteral("series"));
        const QString seriesId = focus.value("values").toObject().value("mediaId").toString();
        const QString seriesShelf = shelfOf(focus);
        QVERIFY(!seriesId.isEmpty() && !seriesShelf.isEmpty());
        checkRing(app, "keyboard_home_focus.png");

        // Enter opens the title's page, with the keyboard on "Reproducir".
        app.key(Qt::Key_Return);
        QVERIFY2(app.waitForItem("detailScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(QTest::qWaitFor([&] { return named(focusOf(app), "detailPlayButton"); }, 5000));
        QVERIFY(app.waitForItem("episodeRow0", true, 15000));
        checkRing(app, "keyboard_detail_play.png");

        // Tab walks on to the episode rows; the first one reached plays with Enter.
        focus = pressUntil(app, Qt::Key_Tab, [](const QJsonObject &f) {
            return f.value("objectName").toString().startsWith(u"episodeRow");
        });
        QVERIFY2(focus.value("objectName").toString().startsWith(u"episodeRow"),
                 qPrintable(describe(focus)));
        const QString episodeRow = focus.value("objectName").toString();
        const QString episodeRowId = focus.value("id").toString();
        checkRing(app, "keyboard_detail_episode.png");
        app.key(Qt::Key_Return);
        QVERIFY2(app.waitForItem("playerScreen"), qPrintable(app.output().right(2000)));
        QVERIFY(app.waitForItem("elapsedText", true, 20000));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY2(QTest::qWaitFor(
                     [&] { return secondsOf(app.valueOf("elapsedText", "text").toString()) >= 2; },
                     20000),
                 "the episode does not play");

        // Tab brings up the controls and walks them; Enter on the speed button opens its sheet
        // on the current speed, Down and Enter choose the next one and close it, and the
        // keyboard is back on the button.
        focus = pressUntil(app, Qt::Key_Tab,
                           [](const QJsonObject &f) { return named(f, "speedButton"); });
        QVERIFY2(named(focus, "speedButton"), qPrintable(describe(focus)));
        checkRing(app, "keyboard_player_controls.png");
        const QString speedButtonId = focus.value("id").toString();
        const QString rateBefore = app.valueOf("speedButton", "label").toString();
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForItem("speedSheet"));
        QVERIFY(QTest::qWaitFor(
            [&] { return focusOf(app).value("objectName").toString().startsWith("speedTile"); },
            5000));
        checkRing(app, "keyboard_player_speed_sheet.png");
        const QString firstTile = focusOf(app).value("objectName").toString();
        app.key(Qt::Key_Down);
        QTest::qWait(150);
        QVERIFY(focusOf(app).value("objectName").toString() != firstTile);
        app.key(Qt::Key_Return);
        QVERIFY(app.waitForItem("speedSheet", false));
        QVERIFY(QTest::qWaitFor(
            [&] { return focusOf(app).value("id").toString() == speedButtonId; }, 5000));
        QVERIFY(app.valueOf("speedButton", "label").toString() != rateBefore);

        // The audio and subtitle sheet, from its button: Escape closes it onto the button.
        focus = pressUntil(
            app, Qt::Key_Backtab, [](const QJsonObject &f) { return named(f, "tracksButton"); }, 6);
        QVERIFY2(named(focus, "tracksButton"), qPrintable(describe(focus)));
        const QString tracksButtonId = focus.value("id").toString();
        app.key(Qt::Key_Space);
        QVERIFY(app.waitForItem("trackSheet"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QJsonObject f = focusOf(app);
                return f.value("ancestors").toArray().contains(QJsonValue("trackSheet"));
            },
            5000));
        checkRing(app, "keyboard_player_track_sheet.png");
        // Tab stays inside the open sheet.
        for (int i = 0; i < 8; ++i) {
            app.key(Qt::Key_Tab);
            QTest::qWait(80);
            QVERIFY2(focusOf(app).value("ancestors").toArray().contains(QJsonValue("trackSheet")),
                     qPrintable(describe(focusOf(app))));
        }
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("trackSheet", false));
        QVERIFY(QTest::qWaitFor(
            [&] { return focusOf(app).value("id").toString() == tracksButtonId; }, 5000));
        QVERIFY(app.waitForItem("playerScreen")); // Escape closed the sheet only

        // Escape closes the player: the keyboard is on the row that played.
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("playerScreen", false));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY2(QTest::qWaitFor(
                     [&] { return focusOf(app).value("id").toString() == episodeRowId; }, 5000),
                 qPrintable(describe(focusOf(app))));
        QCOMPARE(focusOf(app).value("objectName").toString(), episodeRow);
        checkRing(app, "keyboard_detail_back_from_player.png");

        // Escape closes the title's page: the keyboard is on the series' card, in its row, once
        // the home has refreshed its lists.
        app.key(Qt::Key_Escape);
        QVERIFY(app.waitForItem("detailScreen", false));
        QVERIFY(app.waitForPagesSettled());
        QTest::qWait(1500);
        focus = focusOf(app);
        QVERIFY2(focus.value("type").toString() == u"AppleTvCard" &&
                     focus.value("values").toObject().value("mediaId").toString() == seriesId &&
                     shelfOf(focus) == seriesShelf,
                 qPrintable(describe(focus)));
        checkRing(app, "keyboard_home_back_from_detail.png");

        // A click is pointer use: no ring, even around what the page it opens focuses.
        QVERIFY(app.click("homeSearchButton"));
        QVERIFY(app.waitForItem("searchScreen"));
        QVERIFY(app.waitForPagesSettled());
        QVERIFY(QTest::qWaitFor([&] { return named(focusOf(app), "searchInput"); }, 5000));
        QTest::qWait(300);
        QCOMPARE(focusOf(app).value("rings").toArray().size(), 0);

        app.command({{"cmd", "close"}});
        QVERIFY(app.waitForExit());
    }

private:
    DemoServiceProcess m_service;
};

QTEST_GUILESS_MAIN(TestKeyboardOnly)
#include "tst_keyboard_only.moc"
