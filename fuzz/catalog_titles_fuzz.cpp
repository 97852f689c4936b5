// The one-pass catalogue reader against the QJsonDocument path it stands in for, on a fuzzed body
// read under each of the three wrappers:
// - whenever readMediaItemListFast gives a list, it is the list readCatalogTitlesSlowly gives
//   for the same bytes, title for title and field for field (qualities' order included);
// - readCatalogTitles, which the client calls, gives that same list either way.

#include "data/models/media_item_list_reader.h"
#include "data/services/catalog_titles.h"
#include "fuzz_check.h"

#include <QJsonDocument>
#include <optional>

using namespace kavex;

namespace {

QString writtenForm(const MediaItem &item) {
    return QString::fromUtf8(QJsonDocument(item.toJson()).toJson(QJsonDocument::Compact)) +
           QStringLiteral(" order=") + item.calidadesOrder.join(u'|');
}

// Where two lists part, for the report of a broken run.
QString firstDifference(const QList<MediaItem> &fast, const QList<MediaItem> &slow) {
    if (fast.size() != slow.size())
        return QStringLiteral("sizes %1 and %2").arg(fast.size()).arg(slow.size());
    for (qsizetype i = 0; i < fast.size(); ++i) {
        if (!(fast.at(i) == slow.at(i))) {
            return QStringLiteral("title %1\none pass: %2\ndocument: %3")
                .arg(i)
                .arg(writtenForm(fast.at(i)), writtenForm(slow.at(i)));
        }
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const MediaListWrapper wrapper :
         {MediaListWrapper::ItemsOrList, MediaListWrapper::List, MediaListWrapper::Results}) {
        const QList<MediaItem> slow = readCatalogTitlesSlowly(body, wrapper);
        if (const std::optional<QList<MediaItem>> fast = readMediaItemListFast(body, wrapper))
            KAVEX_FUZZ_CHECK(*fast == slow, firstDifference(*fast, slow));
        KAVEX_FUZZ_CHECK(readCatalogTitles(body, wrapper) == slow);
    }
    return 0;
}
