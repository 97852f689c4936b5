// Decoding a catalogue page into records and folding its seasons, against the JSON parse alone.
// The records should cost at most as much again as the parse: ratio <= 2.0. Apart from it, the
// folding of one title listed thousands of times (a search can give that), which must stay far
// from the time of a frame per thousand entries.
#include "data/models/catalog_grouping.h"
#include "data/models/json_key_order.h"
#include "data/models/media_item.h"
#include "data/services/catalog_titles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <set>
#include <string>

using namespace kavex;

namespace {

constexpr int kItems = 10000;

// A listing shaped like the service's: a third movies with qualities, the rest series and anime
// entries of four seasons each, each season with a dozen episode links.
QByteArray catalogueBytes() {
    static const QByteArray bytes = [] {
        const QStringList genres = {"Acción", "Drama", "Animación", "Comedia", "Suspense"};
        QJsonArray items;
        for (int i = 0; i < kItems; ++i) {
            QJsonObject item;
            const bool movie = i % 3 == 0;
            const int series = i / 4;
            item.insert("_id", QStringLiteral("6650f1c2a1b2c3d4e5%1").arg(i, 6, 10, QChar('0')));
            item.insert("title", movie ? QStringLiteral("Película número %1").arg(i)
                                       : QStringLiteral("Serie %1").arg(series));
            if (i % 2)
                item.insert("year", 1990 + i % 35);
            else
                item.insert("year", QString::number(1990 + i % 35));
            item.insert("rating", QString::number(5.0 + (i % 50) / 10.0));
            item.insert("synopsis", QStringLiteral("Una historia de misterio y aventura que "
                                                   "sigue a un grupo de amigos a través de "
                                                   "ciudades, montañas y mares. Episodio %1.")
                                        .arg(i));
            item.insert("genres", QJsonArray{genres.at(i % 5), genres.at((i + 2) % 5)});
            item.insert("type", movie ? "movie" : (i % 2 ? "series" : "anime"));
            item.insert("image_url", QStringLiteral("/media/posters/%1.jpg").arg(i));
            item.insert("banner_url", QStringLiteral("/media/banners/%1.jpg").arg(i));
            QJsonArray partes;
            for (int p = 0; p < (movie ? 2 : 12); ++p)
                partes.append(QStringLiteral("https://t.me/c/1234567890/%1").arg(i * 20 + p));
            item.insert("partes", partes);
            if (movie) {
                item.insert("calidades", QJsonObject{{"1080p", QJsonObject{{"partes", partes}}},
                                                     {"720p", QJsonObject{{"partes", partes}}}});
            } else {
                item.insert("episodesTotal", partes.size());
                item.insert("temporada", QStringLiteral("T%1").arg(i % 4 + 1));
            }
            items.append(item);
        }
        return QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
    }();
    return bytes;
}

void BM_ParseOnly(benchmark::State &state) {
    const QByteArray bytes = catalogueBytes();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc.object().value(QLatin1String("items")).toArray().size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// As the service client reads a page: the function `ApiService::_readMediaItems` calls, before
// it makes the picture links absolute.
QList<MediaItem> decode(const QByteArray &bytes) {
    return readCatalogTitles(bytes, MediaListWrapper::ItemsOrList);
}

// The order of the qualities alone: one walk over the text.
void BM_QualityOrderOnly(benchmark::State &state) {
    const QByteArray bytes = catalogueBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(jsonObjectKeyOrders(bytes, kMediaQualitiesKey).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same page through QJsonDocument, which reads what the one-pass reader leaves undecided.
void BM_DecodeThroughDocument(benchmark::State &state) {
    const QByteArray bytes = catalogueBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            readCatalogTitlesSlowly(bytes, MediaListWrapper::ItemsOrList).size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Without the grouping, to tell the two costs apart.
void BM_DecodeOnly(benchmark::State &state) {
    const QByteArray bytes = catalogueBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(bytes).size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeAndGroup(benchmark::State &state) {
    const QByteArray bytes = catalogueBytes();
    for (auto _ : state) {
        const QList<MediaItem> grouped = groupSeriesAndAnime(decode(bytes));
        benchmark::DoNotOptimize(grouped.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// One title, `state.range(0)` entries in no order; with `state.range(1)` = n, every n-th entry
// has no year. The seasons' order is worked out over the whole group.
void BM_GroupOneLongSeries(benchmark::State &state) {
    QList<MediaItem> items;
    const int count = int(state.range(0));
    const int noYearEvery = int(state.range(1));
    QRandomGenerator random(7);
    for (int i = 0; i < count; ++i) {
        MediaItem item;
        const int scrambled = int(random.bounded(1000000));
        item.id = QStringLiteral("id%1").arg(scrambled, 6, 10, QChar('0'));
        item.title = QStringLiteral("Serie");
        item.type = QStringLiteral("series");
        if (noYearEvery == 0 || i % noYearEvery)
            item.year = QString::number(1990 + scrambled % 35);
        items.append(item);
    }
    for (auto _ : state) {
        const QList<MediaItem> grouped = groupSeriesAndAnime(items);
        benchmark::DoNotOptimize(grouped.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QualityOrderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeThroughDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupOneLongSeries)
    ->Args({1000, 0})
    ->Args({20000, 0})
    ->Args({20000, 5})
    ->Unit(benchmark::kMillisecond);

// Prints the ratio of the two runs once both are done. CPU time, so that other work on the
// machine does not tilt it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the benchmark; otherwise its
        // single run does.
        for (const Run &run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                                !m_median.count(run.run_name.function_name);
            if (median)
                m_median.insert(run.run_name.function_name);
            if (median || single)
                m_time[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto parse = m_time.find("BM_ParseOnly");
        const auto decode = m_time.find("BM_DecodeAndGroup");
        if (parse != m_time.end() && decode != m_time.end() && parse->second > 0) {
            std::printf("decode+group / parse ratio: %.2f (goal <= 2.00)\n",
                        decode->second / parse->second);
        }
    }

private:
    std::map<std::string, double> m_time;
    std::set<std::string> m_median;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
