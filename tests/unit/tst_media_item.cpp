/*
 * Feeds small JSON texts to the fromJson readers of MediaItem, Season and Episode, compares the
 * fields that come out, and sends values back through toJson to see that they survive. Most checks
 * are Qt Test pairs: a slot ending in _data declares typed columns and fills named rows, and the
 * slot with the same name minus the suffix runs once per row. Column names and types must match
 * between QTest::addColumn and QFETCH, and the values of a row are streamed in the order the
 * columns were declared. Literal texts go through object() first, so that a typing slip in a
 * fixture stops the run instead of looking like an empty entry. The slots share no state.
 */
#include "data/models/episode.h"
#include "data/models/media_item.h"
#include "data/models/season.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kavex;

namespace {

// Parses a fixture text and hands back its root object. The assert reports the text itself, but it
// only acts where Qt's asserts are compiled in. A text whose root is a list parses without error
// and comes back as an empty object, so a fixture must have an object at its root.
QJsonObject object(const char *json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    Q_ASSERT_X(error.error == QJsonParseError::NoError, "object", json);
    return doc.object();
}

} // namespace

// QTest calls the private slots as test functions. A failed QCOMPARE or QVERIFY returns from the
// slot at once, so the checks below it do not run for that row.
class TestMediaItem : public QObject {
    Q_OBJECT

private slots:
    void minimalObjectTakesDefaults() {
        // Only an id and a genre are given. The number 42 becomes the text "42", and "Acción,
        // Drama" is split at the comma with the space trimmed away.
        const MediaItem item =
            MediaItem::fromJson(object(R"({"id": 42, "genre": "Acción, Drama"})"));
        QCOMPARE(item.id, QStringLiteral("42"));
        QCOMPARE(item.genres, (QStringList{"Acción", "Drama"}));
        QCOMPARE(item.type, QStringLiteral("movie"));
        QCOMPARE(item.title, QStringLiteral("Sin título"));
        // The two counts have different defaults: a title without any season data counts as one
        // season, while episodes start at zero.
        QCOMPARE(item.seasonsTotal, 1);
        QCOMPARE(item.episodesTotal, 0);
        // Absent optional fields stay unset instead of holding an empty text or an empty list, so
        // absence can still be told from an empty value.
        QVERIFY(!item.year && !item.rating && !item.synopsis && !item.imageUrl && !item.bannerUrl);
        QVERIFY(!item.partes && !item.temporada && !item.seasons && !item.calidades);
    }

    // An empty expected text stands for a field that is unset, or an id that could not be read.
    // The rows therefore compare through the ...Text() methods, which turn an unset optional into
    // an empty text.
    void fieldFallbacks_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("temporada");

        QTest::addRow("_id wins over id") << QByteArray(R"({"_id": "a", "id": "b"})") << "a"
                                          << ""
                                          << ""
                                          << "";
        // A key that is present but null counts as missing, so the fallback key is still tried. A
        // reader that only asked whether the key exists would stop at "_id" and lose "b".
        QTest::addRow("null _id falls back to id")
            << QByteArray(R"({"_id": null, "id": "b"})") << "b"
            << ""
            << ""
            << "";
        QTest::addRow("numbers read as text")
            << QByteArray(R"({"id": 7, "year": 2019, "temporada": 2})") << "7"
            << "2019"
            << ""
            << "2";
        // The fraction must survive the conversion to text: 2019.5 may not be cut to "2019".
        QTest::addRow("real keeps its fraction") << QByteArray(R"({"year": 2019.5})") << ""
                                                 << "2019.5"
                                                 << ""
                                                 << "";
        QTest::addRow("poster when no image_url") << QByteArray(R"({"poster": "/p.jpg"})") << ""
                                                  << ""
                                                  << "/p.jpg"
                                                  << "";
        QTest::addRow("image_url wins over poster")
            << QByteArray(R"({"image_url": "/i.jpg", "poster": "/p.jpg"})") << ""
            << ""
            << "/i.jpg"
            << "";
        QTest::addRow("season when no temporada") << QByteArray(R"({"season": "T4"})") << ""
                                                  << ""
                                                  << ""
                                                  << "T4";
        QTest::addRow("boolean as text") << QByteArray(R"({"id": true})") << "true"
                                         << ""
                                         << ""
                                         << "";
        // Objects and lists have no text form. They read as empty, without raising an error and
        // without being written out as JSON.
        QTest::addRow("object has no text form")
            << QByteArray(R"({"id": {"x": 1}, "year": [2019]})") << ""
            << ""
            << ""
            << "";
    }

    void fieldFallbacks() {
        QFETCH(QByteArray, json);
        QFETCH(QString, id);
        QFETCH(QString, year);
        QFETCH(QString, imageUrl);
        QFETCH(QString, temporada);
        const MediaItem item = MediaItem::fromJson(object(json.constData()));
        QCOMPARE(item.id, id);
        QCOMPARE(item.yearText(), year);
        QCOMPARE(item.imageUrlText(), imageUrl);
        QCOMPARE(item.temporadaText(), temporada);
    }

    // The type is matched without regard to case and by containment, in a fixed order: "serie"
    // gives series, then "anime" gives anime, and whatever is left becomes movie. "anime-serie"
    // holds both words and comes out as series, so swapping the two tests would break that row.
    void typeRule_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("type");

        QTest::addRow("missing") << QByteArray("{}") << "movie";
        QTest::addRow("null") << QByteArray(R"({"type": null})") << "movie";
        QTest::addRow("upper SERIES") << QByteArray(R"({"type": "SERIES"})") << "series";
        QTest::addRow("Serie") << QByteArray(R"({"type": "Serie"})") << "series";
        QTest::addRow("serie beats anime") << QByteArray(R"({"type": "anime-serie"})") << "series";
        QTest::addRow("Anime") << QByteArray(R"({"type": "AniMe"})") << "anime";
        QTest::addRow("anime inside") << QByteArray(R"({"type": "tv_anime"})") << "anime";
        QTest::addRow("film") << QByteArray(R"({"type": "film"})") << "movie";
        QTest::addRow("number") << QByteArray(R"({"type": 3})") << "movie";
    }

    void typeRule() {
        QFETCH(QByteArray, json);
        QFETCH(QString, type);
        QCOMPARE(MediaItem::fromJson(object(json.constData())).type, type);
    }

    // episodesTotal is taken only from a whole JSON number; otherwise the entries of "partes" are
    // counted, and without those it is 0. seasonsTotal tries its own key, then "seasons_total",
    // then the number of seasons read, and ends at 1.
    void counts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("episodesTotal");
        QTest::addColumn<int>("seasonsTotal");

        QTest::addRow("episodesTotal given") << QByteArray(R"({"episodesTotal": 12})") << 12 << 1;
        // The text "12" is not converted, so the three entries of "partes" decide and the result
        // is 3.
        QTest::addRow("episodesTotal as text ignored, partes counted")
            << QByteArray(R"({"episodesTotal": "12", "partes": ["a", "b", "c"]})") << 3 << 1;
        QTest::addRow("episodesTotal real ignored")
            << QByteArray(R"({"episodesTotal": 2.5, "partes": ["a"]})") << 1 << 1;
        QTest::addRow("integer beats partes")
            << QByteArray(R"({"episodesTotal": 8, "partes": ["a"]})") << 8 << 1;
        QTest::addRow("seasons_total fallback") << QByteArray(R"({"seasons_total": 4})") << 0 << 4;
        QTest::addRow("seasonsTotal beats seasons_total")
            << QByteArray(R"({"seasonsTotal": 2, "seasons_total": 4})") << 0 << 2;
        // The text "5" is passed over. Of the three elements in "seasons" the number 3 is no
        // object and is dropped, which leaves 2.
        QTest::addRow("seasonsTotal as text falls to read seasons")
            << QByteArray(R"({"seasonsTotal": "5", "seasons": [{"id": "a"}, 3, {"id": "b"}]})") << 0
            << 2;
        // An empty list does not set the count to 0; the default of 1 stands.
        QTest::addRow("empty seasons keep the default")
            << QByteArray(R"({"seasons": []})") << 0 << 1;
    }

    void counts() {
        QFETCH(QByteArray, json);
        QFETCH(int, episodesTotal);
        QFETCH(int, seasonsTotal);
        const MediaItem item = MediaItem::fromJson(object(json.constData()));
        QCOMPARE(item.episodesTotal, episodesTotal);
        QCOMPARE(item.seasonsTotal, seasonsTotal);
    }

    void listsAndQualities() {
        const MediaItem item = MediaItem::fromJson(object(R"({
            "genres": ["Drama", 5, null], "genre": "ignored",
            "partes": ["u1", 2],
            "seasons": [{"id": "s1", "season": "T1"}, "skip me"],
            "calidades": {"1080p": {"partes": ["hd"]}, "720p": {"partes": ["sd"]}}
        })"));
        // Elements without a text form keep their place so that positions stay aligned.
        QCOMPARE(item.genres, (QStringList{"Drama", "5", ""}));
        // The number 2 becomes "2" as in genres. The expected list is wrapped in an optional so
        // that both sides of the comparison have the same type.
        QCOMPARE(item.partes, std::optional<QStringList>(QStringList{"u1", "2"}));
        QVERIFY(item.seasons);
        // Unlike genres and partes, seasons drops elements it cannot read: "skip me" leaves no
        // empty Season behind.
        QCOMPARE(item.seasons->size(), 1);
        QCOMPARE(item.seasons->first().id, QStringLiteral("s1"));
        QVERIFY(item.calidades);
        // Qualities are kept as the JSON object they came in, so callers look up the label and
        // then "partes" themselves.
        QCOMPARE(item.calidades->value("720p").toObject().value("partes").toArray().first(),
                 QJsonValue("sd"));

        // "genre" splits at every comma and keeps empty pieces; a non-text "genre" is ignored.
        QCOMPARE(MediaItem::fromJson(object(R"({"genre": " Acción ,,Drama "})")).genres,
                 (QStringList{"Acción", "", "Drama"}));
        QVERIFY(MediaItem::fromJson(object(R"({"genre": 5})")).genres.isEmpty());
        // A "calidades" that is not an object leaves the field unset.
        QVERIFY(!MediaItem::fromJson(object(R"({"calidades": []})")).calidades);
    }

    // The service's order is used only when it names each quality exactly once.
    void qualityLabels_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("expected");
        const QStringList labels{"720p", "1080p", "480p"};
        // The fallback order is that of the texts, not of the resolutions: "1" sorts before "4"
        // and "4" before "7", so 1080p comes ahead of 480p and 720p last.
        const QStringList sorted{"1080p", "480p", "720p"};
        QTest::addRow("service's order") << labels << labels << labels;
        QTest::addRow("order not known") << labels << QStringList() << sorted;
        QTest::addRow("order missing one") << labels << QStringList{"720p", "1080p"} << sorted;
        // Three names for three labels, yet 4K is no quality of this item and 480p is missing, so
        // comparing the lengths alone would not be enough.
        QTest::addRow("order naming another")
            << labels << QStringList{"720p", "1080p", "4K"} << sorted;
        // Here every name is a known quality and the length fits too, but 720p fills two places
        // and 1080p has none. Only a check for duplicates catches this.
        QTest::addRow("order naming one twice")
            << labels << QStringList{"720p", "720p", "480p"} << sorted;
        QTest::addRow("no qualities") << QStringList() << QStringList() << QStringList();
    }

    void qualityLabels() {
        QFETCH(QStringList, labels);
        QFETCH(QStringList, order);
        QFETCH(QStringList, expected);
        MediaItem item;
        // Without labels the field stays unset, so the last row checks an item with no qualities
        // at all, not one holding an empty object.
        if (!labels.isEmpty()) {
            QJsonObject calidades;
            // QJsonObject keeps its keys sorted, so the order of insertion is lost here. That is
            // why the service's order has to travel separately in calidadesOrder.
            for (const QString &label : labels)
                calidades.insert(label, QJsonObject{{"partes", QJsonArray{label}}});
            item.calidades = calidades;
        }
        item.calidadesOrder = order;
        QCOMPARE(item.qualityLabels(), expected);
    }

    // What toJson writes must read back as an equal item, both for a default item, where the
    // optionals are unset, and for one with its optionals filled.
    void roundTrip() {
        MediaItem full;
        full.id = "abc";
        full.title = "Título";
        full.year = "2021";
        full.rating = "8.1";
        full.synopsis = "Una historia.";
        full.genres = {"Drama", "Acción"};
        full.type = "series";
        full.imageUrl = "https://img/p.jpg";
        full.bannerUrl = "https://img/b.jpg";
        full.episodesTotal = 5;
        full.partes = QStringList{"u1", "u2"};
        full.temporada = "T2";
        full.seasonsTotal = 2;
        // Built through the reader so that its derived values are consistent: with one entry in
        // "partes" the season's episode count is 1.
        full.seasons = QList<Season>{Season::fromJson(object(R"({"id": "s", "partes": ["x"]})"))};
        full.calidades = object(R"({"720p": {"partes": ["sd"]}})");

        const QList<MediaItem> cases = {MediaItem{}, full};
        for (const MediaItem &item : cases) {
            const QJsonObject json = item.toJson();
            // The id is written under "_id" alone, the key the reader tries first.
            QCOMPARE(json.value("_id").toString(), item.id);
            QVERIFY(!json.contains("id"));
            // Through text, as the stores keep it.
            const QJsonObject reread =
                QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
            QCOMPARE(MediaItem::fromJson(reread), item);
        }
        // An unset list of seasons is written as an explicit null and not left out. A missing key
        // would give Undefined here, which does not equal Null.
        QCOMPARE(MediaItem{}.toJson().value("seasons"), QJsonValue(QJsonValue::Null));
    }

    // An item counts as animated by its type, by one of its genres or by a word in its title, and
    // each is enough alone. Case is ignored beyond ASCII too: "ANIMACIÓN" has to match despite the
    // accented capital.
    void isAnimated_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("animated");

        QTest::addRow("anime type") << QByteArray(R"({"type": "anime", "title": "X"})") << true;
        QTest::addRow("plain movie")
            << QByteArray(R"({"title": "Heat", "genres": ["Crimen"]})") << false;
        QTest::addRow("genre Animación")
            << QByteArray(R"({"title": "Coco", "genres": ["ANIMACIÓN"]})") << true;
        QTest::addRow("genre Infantil")
            << QByteArray(R"({"genres": ["Drama", "Infantil"]})") << true;
        QTest::addRow("title Cartoon") << QByteArray(R"({"title": "Cartoon Hour"})") << true;
        QTest::addRow("title Kids") << QByteArray(R"({"title": "KIDS club"})") << true;
        QTest::addRow("series with anime genre")
            << QByteArray(R"({"type": "series", "genres": ["Anime"]})") << true;
        // Run together, the two genres would read "animac". The row makes sure that a match cannot
        // span the border between two genres.
        QTest::addRow("fragment split over genres")
            << QByteArray(R"({"genres": ["ani", "mac"]})") << false;
    }

    void isAnimated() {
        QFETCH(QByteArray, json);
        QFETCH(bool, animated);
        QCOMPARE(MediaItem::fromJson(object(json.constData())).isAnimated(), animated);
    }

    void seasonReader() {
        // Every value here comes by a fallback: "_id" for the id, "temporada" for the season,
        // "name" for the title. The text "7" is no count, so the two entries of "partes" give 2,
        // and the text "true" is not a boolean, so isCurrent stays false.
        const Season fallbacks =
            Season::fromJson(object(R"({"_id": 9, "temporada": "T3", "name": "Temporada 3",
                       "episodesTotal": "7", "partes": ["a", "b"], "is_current": "true"})"));
        QCOMPARE(fallbacks.id, QStringLiteral("9"));
        QCOMPARE(fallbacks.season, QStringLiteral("T3"));
        QCOMPARE(fallbacks.title, QStringLiteral("Temporada 3"));
        QCOMPARE(fallbacks.episodesTotal, 2);
        QCOMPARE(fallbacks.isCurrent, false);

        // An empty object still gives a usable season: the title has a default, while id and
        // season stay empty and partes stays unset.
        const Season empty = Season::fromJson({});
        QCOMPARE(empty.id, QString());
        QCOMPARE(empty.season, QString());
        QCOMPARE(empty.title, QStringLiteral("Temporada"));
        QCOMPARE(empty.episodesTotal, 0);
        QVERIFY(!empty.partes);

        Season season = Season::fromJson(object(R"({"id": "s", "season": "T1", "title": "T",
                                                    "partes": ["a"], "is_current": true})"));
        QVERIFY(season.isCurrent);
        QCOMPARE(Season::fromJson(season.toJson()), season);
        QCOMPARE(Season::fromJson(empty.toJson()), empty);

        // copyWith always replaces both, also with "no parts".
        const Season copy = season.copyWith(0, std::nullopt);
        QCOMPARE(copy.episodesTotal, 0);
        QVERIFY(!copy.partes);
        QCOMPARE(copy.id, season.id);
        // Fields that copyWith takes no argument for are carried over unchanged.
        QCOMPARE(copy.isCurrent, true);
    }

    // The rows assume position 3, which episodeReader passes for each of them. The position stands
    // in for a missing index and also forms the default title.
    void episodeReader_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rawUrl");

        QTest::addRow("empty: position names it") << QByteArray("{}") << 3 << "Episodio 3"
                                                  << "";
        // The default title uses the position and not the index that was read: index 10 at
        // position 3 is still "Episodio 3".
        QTest::addRow("index kept, name from position")
            << QByteArray(R"({"index": 10})") << 10 << "Episodio 3"
            << "";
        QTest::addRow("index as text ignored")
            << QByteArray(R"({"index": "10"})") << 3 << "Episodio 3"
            << "";
        QTest::addRow("caption trimmed wins")
            << QByteArray(R"({"caption": "  El inicio ", "title": "Ep"})") << 3 << "El inicio"
            << "";
        // The caption is trimmed before it is tested for being empty, so three spaces do not hide
        // the title.
        QTest::addRow("blank caption falls to title")
            << QByteArray(R"({"caption": "   ", "title": "Ep"})") << 3 << "Ep"
            << "";
        QTest::addRow("url when no raw_url") << QByteArray(R"({"url": "u2"})") << 3 << "Episodio 3"
                                             << "u2";
        QTest::addRow("raw_url wins")
            << QByteArray(R"({"raw_url": "u1", "url": "u2"})") << 3 << "Episodio 3"
            << "u1";
    }

    void episodeReader() {
        QFETCH(QByteArray, json);
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, rawUrl);
        // This 3 is the one in the expected "Episodio 3" titles; change both together.
        const Episode episode = Episode::fromJson(object(json.constData()), 3);
        QCOMPARE(episode.index, index);
        QCOMPARE(episode.title, title);
        QCOMPARE(episode.rawUrlText(), rawUrl);
    }

    void episodeKeepsCaptionUntrimmedAndRoundTrips() {
        const QJsonObject json{{"caption", " Piloto "},
                               {"duration", 42},
                               {"thumbnail", "/t.jpg"},
                               {"stream_url", "https://s/1"},
                               {"raw_url", "tg://1"}};
        const Episode episode = Episode::fromJson(json, 1);
        // The caption field keeps its outer spaces; only the title made from it is trimmed.
        QCOMPARE(episode.caption, std::optional<QString>(" Piloto "));
        QCOMPARE(episode.duration, std::optional<QString>("42"));
        QVERIFY(!Episode::fromJson({}, 1).thumbnail);
        // Position 99 differs from the 1 used above, so the comparison holds only if the index
        // comes from the written JSON and not from the argument.
        QCOMPARE(Episode::fromJson(episode.toJson(), 99), episode);
    }
};

// Runs with a QCoreApplication and needs no display. The .moc file is included below because a
// class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestMediaItem)
#include "tst_media_item.moc"
