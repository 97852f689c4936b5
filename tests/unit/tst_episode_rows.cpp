/*
 * Checks how a title's list of addresses becomes its episode rows. Each address gives one row with
 * a numbered name and a thumbnail link that carries the address in encoded form. Captions gathered
 * beforehand with `rememberEpisodeCaption` replace the numbered name, so they have to be stored
 * before the rows are built.
 */
#include "data/models/episode_rows.h"

#include <QTest>

using namespace kavex;

namespace {

const QString kBase = QStringLiteral("https://api.kavex.test");

Episode episodeWithCaption(const QString &rawUrl, const QString &caption) {
    Episode episode;
    episode.rawUrl = rawUrl;
    episode.caption = caption;
    return episode;
}

} // namespace

class TestEpisodeRows : public QObject {
    Q_OBJECT

private slots:
    void titlesByKind_data() {
        QTest::addColumn<bool>("isSeries");
        QTest::addColumn<QStringList>("titles");

        QTest::addRow("movie parts") << false << QStringList{"Parte 1", "Parte 2"};
        QTest::addRow("series episodes") << true << QStringList{"Episodio 1", "Episodio 2"};
    }

    void titlesByKind() {
        QFETCH(bool, isSeries);
        QFETCH(QStringList, titles);
        const QStringList urls = {"u1", "u2"};
        // The empty braces are the captions: with none known, each name comes from the kind of
        // title and the position.
        const QList<Episode> rows = buildEpisodesSync(urls, isSeries, {}, kBase);
        QCOMPARE(rows.size(), 2);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).index, i);
            QCOMPARE(rows.at(i).title, titles.at(i));
            QCOMPARE(rows.at(i).rawUrl, std::optional<QString>(urls.at(i)));
            // The address alone tells nothing of these, so they stay unset and not empty.
            QVERIFY(!rows.at(i).caption && !rows.at(i).duration && !rows.at(i).streamUrl);
        }
        QVERIFY(buildEpisodesSync({}, isSeries, {}, kBase).isEmpty());
    }

    void thumbnailEncodesUrlAsBase64url_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("encoded");

        // "/" and "+" of the standard alphabet become "_" and "-"; padding stays.
        QTest::addRow("url-safe alphabet") << "/v?x=>>~"
                                           << "L3Y_eD0-Pn4=";
        // The text is encoded as UTF-8: three characters become five bytes, C3 B1 3F C2 BF, and so
        // eight symbols with one "=" as padding.
        QTest::addRow("UTF-8 bytes") << u"ñ?¿"_qs << "w7E_wr8=";
        QTest::addRow("spaces kept") << " https://t.me/c/1/2 "
                                     << "IGh0dHBzOi8vdC5tZS9jLzEvMiA=";
    }

    void thumbnailEncodesUrlAsBase64url() {
        QFETCH(QString, url);
        QFETCH(QString, encoded);
        const QList<Episode> rows = buildEpisodesSync({url}, true, {}, kBase);
        QCOMPARE(rows.first().thumbnail, std::optional<QString>(kBase + "/thumb?url=" + encoded));
    }

    void captionsLearnedEarlierNameTheRows() {
        EpisodeCaptions captions;
        rememberEpisodeCaption(captions, episodeWithCaption(" u1 ", "Piloto"));
        rememberEpisodeCaption(captions, episodeWithCaption("u2", "Viejo"));
        // A second caption for the same address replaces the first.
        rememberEpisodeCaption(captions, episodeWithCaption("u2", "Nuevo"));
        // An empty caption is not stored, so "u3" keeps its numbered name below.
        rememberEpisodeCaption(captions, episodeWithCaption("u3", ""));
        Episode withoutUrl;
        withoutUrl.caption = QStringLiteral("Huérfano");
        rememberEpisodeCaption(captions, withoutUrl);
        // Five calls leave two keys, "u1" and "u2": one call replaced a caption, and those with no
        // caption or no address added nothing.
        QCOMPARE(captions.size(), 2);

        // "u1" and "  u1" share the caption (trimmed key), but their thumbnails encode the URL
        // exactly as given.
        const QList<Episode> rows =
            buildEpisodesSync({"u1", "  u1", "u2", "u3"}, false, captions, kBase);
        QCOMPARE(rows.at(0).title, QStringLiteral("Piloto"));
        QCOMPARE(rows.at(0).caption, std::optional<QString>("Piloto"));
        QCOMPARE(rows.at(1).title, QStringLiteral("Piloto"));
        QVERIFY(rows.at(0).thumbnail != rows.at(1).thumbnail);
        QCOMPARE(rows.at(2).title, QStringLiteral("Nuevo"));
        // The number is the place in the whole list, so the named rows before it still count.
        QCOMPARE(rows.at(3).title, QStringLiteral("Parte 4"));
        QVERIFY(!rows.at(3).caption);
    }
};

QTEST_GUILESS_MAIN(TestEpisodeRows)
#include "tst_episode_rows.moc"
