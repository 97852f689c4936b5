// Every record the client reads from the service or keeps in its own storage, read from a fuzzed
// service body and written back:
// - a record read from what it writes is the same record and writes the same bytes again, so a
//   stored list does not drift from one start to the next;
// - a stored list of written records (or of whatever array the service sent) always reads back,
//   whole and equal, never as an unreadable list;
// - the body readers agree: decodeJsonBody gives a value exactly when jsonBodyError has no text;
// - the quality labels of a title are always exactly the keys of its qualities, whatever order
//   the key-order scanner found in the text.
// Devices and the account have no writer; they are read for their own checks only.

#include "data/models/account_profile.h"
#include "data/models/episode.h"
#include "data/models/json_key_order.h"
#include "data/models/media_item.h"
#include "data/models/season.h"
#include "data/models/user_device.h"
#include "data/models/user_profile.h"
#include "data/models/watch_history_item.h"
#include "data/services/json_body.h"
#include "data/services/stored_json_list.h"
#include "fuzz_check.h"
#include "platform/preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtGlobal>
#include <optional>

using namespace kavex;

namespace {

constexpr qsizetype kMaxObjects = 64;

const QDateTime &fixedNow() {
    static const QDateTime now(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    return now;
}

QByteArray compact(const QJsonObject &object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString shown(const QByteArray &first, const QByteArray &second) {
    return QStringLiteral("written:   %1\nrewritten: %2")
        .arg(QString::fromUtf8(first), QString::fromUtf8(second));
}

// Reads the record back from the bytes it writes; `read` gives nothing for an unreadable object.
template<typename Record, typename Read>
void checkRoundTrip(const Record &record, Read read) {
    const QByteArray written = compact(record.toJson());
    const QJsonDocument document = QJsonDocument::fromJson(written);
    KAVEX_FUZZ_CHECK(document.isObject(), QString::fromUtf8(written));
    const std::optional<Record> again = read(document.object());
    KAVEX_FUZZ_CHECK(again.has_value(), QString::fromUtf8(written));
    const QByteArray rewritten = compact(again->toJson());
    KAVEX_FUZZ_CHECK(*again == record, shown(written, rewritten));
    KAVEX_FUZZ_CHECK(rewritten == written, shown(written, rewritten));
}

void checkStoredList(const QJsonArray &array) {
    MemoryPreferences preferences;
    const QString key = profileStoreKey(QStringLiteral("kavex_fuzz_list"), QStringLiteral("p1"));
    writeStoredArray(&preferences, key, array);
    const std::optional<QJsonArray> read = readStoredArray(&preferences, key);
    KAVEX_FUZZ_CHECK(read.has_value(), preferences.readText(key).value_or(QString()));
    KAVEX_FUZZ_CHECK(*read == array, preferences.readText(key).value_or(QString()));
}

void checkQualityLabels(const MediaItem &item) {
    const QStringList labels = item.qualityLabels();
    const QStringList keys = item.calidades ? item.calidades->keys() : QStringList();
    KAVEX_FUZZ_CHECK(labels.size() == keys.size(), labels.join(u'|') + u'\n' + keys.join(u'|'));
    KAVEX_FUZZ_CHECK(QSet<QString>(labels.cbegin(), labels.cend()) ==
                         QSet<QString>(keys.cbegin(), keys.cend()),
                     labels.join(u'|') + u'\n' + keys.join(u'|'));
}

void checkDevice(const QJsonObject &object) {
    const std::optional<UserDevice> device = UserDevice::fromJson(object, fixedNow());
    if (!device)
        return;
    KAVEX_FUZZ_CHECK(device->createdAt.isValid() && device->lastActive.isValid());
    KAVEX_FUZZ_CHECK(!device->typeLabel().isEmpty() && !device->typeIcon().isEmpty());
    KAVEX_FUZZ_CHECK(!device->formattedLastActive(fixedNow()).isEmpty());
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (const std::optional<QDateTime> date = parseDate(it.value(), fixedNow()))
            KAVEX_FUZZ_CHECK(date->isValid());
    }
}

// Reads one object as every record; `position` is its 1-based place in its list.
void checkObject(const QJsonObject &object, int position, const QString &pointer,
                 const QHash<QString, QStringList> &qualityOrders, QJsonArray &mediaWritten,
                 QJsonArray &historyWritten, QJsonArray &profilesWritten) {
    const MediaItem media = MediaItem::fromJson(object);
    checkRoundTrip(media, [](const QJsonObject &json) {
        return std::optional<MediaItem>(MediaItem::fromJson(json));
    });
    mediaWritten.append(media.toJson());
    // As the catalogue reads it: with the order the scanner found for its qualities.
    MediaItem ordered = media;
    if (ordered.calidades)
        ordered.calidadesOrder =
            qualityOrders.value(pointer + u'/' + QLatin1StringView(kMediaQualitiesKey));
    checkQualityLabels(ordered);

    checkRoundTrip(Episode::fromJson(object, position), [position](const QJsonObject &json) {
        return std::optional<Episode>(Episode::fromJson(json, position));
    });
    checkRoundTrip(Season::fromJson(object), [](const QJsonObject &json) {
        return std::optional<Season>(Season::fromJson(json));
    });

    if (const std::optional<WatchHistoryItem> entry =
            WatchHistoryItem::fromJson(object, fixedNow())) {
        KAVEX_FUZZ_CHECK(entry->progress() >= 0.0 && entry->progress() <= 1.0);
        KAVEX_FUZZ_CHECK(entry->remainingDuration().count() >= 0);
        checkRoundTrip(*entry, [](const QJsonObject &json) {
            return WatchHistoryItem::fromJson(json, fixedNow());
        });
        historyWritten.append(entry->toJson());
    }

    const AccountProfile profile = AccountProfile::fromJson(object, fixedNow());
    checkRoundTrip(profile, [](const QJsonObject &json) {
        return std::optional<AccountProfile>(AccountProfile::fromJson(json, fixedNow()));
    });
    profilesWritten.append(profile.toJson());
    KAVEX_FUZZ_CHECK(!profile.preset().id.isEmpty());

    checkDevice(object);
    UserProfile::fromJson(object);
    firstTextField(object, {QStringLiteral("token"), QStringLiteral("access_token")});
}

struct Located {
    QJsonObject object;
    int position = 1;
    QString pointer;
};

// The objects a body holds where the client looks for records: the body itself, the elements of
// a top-level list, and those of a list under one of the body's keys ({"items": [...]}).
QList<Located> objectsOf(const QJsonValue &json) {
    QList<Located> found;
    const auto addElements = [&found](const QJsonArray &array, const QString &pointer) {
        for (qsizetype i = 0; i < array.size() && found.size() < kMaxObjects; ++i) {
            if (array.at(i).isObject())
                found.append(
                    {array.at(i).toObject(), int(i + 1), pointer + u'/' + QString::number(i)});
        }
    };
    if (json.isArray()) {
        addElements(json.toArray(), QString());
        return found;
    }
    const QJsonObject top = json.toObject();
    found.append({top, 1, QString()});
    for (auto it = top.constBegin(); it != top.constEnd() && found.size() < kMaxObjects; ++it) {
        if (it.value().isArray()) {
            QString segment = it.key();
            segment.replace(u'~', QStringLiteral("~0")).replace(u'/', QStringLiteral("~1"));
            addElements(it.value().toArray(), u'/' + segment);
        }
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    std::optional<QJsonValue> json;
    for (const JsonDecoding decoding : {JsonDecoding::Plain, JsonDecoding::Tolerant}) {
        const std::optional<QJsonValue> decoded = decodeJsonBody(body, decoding);
        const QString error = jsonBodyError(body, decoding);
        KAVEX_FUZZ_CHECK(decoded.has_value() == error.isEmpty(), error);
        if (decoded && !json)
            json = decoded;
    }
    if (!json)
        return 0;

    const QHash<QString, QStringList> qualityOrders = jsonObjectKeyOrders(body, kMediaQualitiesKey);
    for (auto it = qualityOrders.constBegin(); it != qualityOrders.constEnd(); ++it) {
        const QStringList &keys = it.value();
        KAVEX_FUZZ_CHECK(QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size(),
                         it.key() + u':' + keys.join(u'|'));
    }

    QJsonArray mediaWritten;
    QJsonArray historyWritten;
    QJsonArray profilesWritten;
    for (const Located &located : objectsOf(*json))
        checkObject(located.object, located.position, located.pointer, qualityOrders, mediaWritten,
                    historyWritten, profilesWritten);

    checkStoredList(mediaWritten);
    checkStoredList(historyWritten);
    checkStoredList(profilesWritten);
    if (json->isArray())
        checkStoredList(json->toArray());
    return 0;
}
