#include "account_state.h"

#include "http_helpers.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

namespace kavex::demo {

namespace {

constexpr qint64 kHour = 3600 * 1000;
constexpr qint64 kDay = 24 * kHour;
// A touch of a session is written to the state file at most this often.
constexpr qint64 kActivitySaveInterval = 60 * 1000;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

const QString kDemoDeviceId = QStringLiteral("dev-demo");

QString isoUtc(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

QJsonObject sessionJson(const Session &s) {
    return {{"token", s.token},          {"device_id", s.deviceId},
            {"device_name", s.name},     {"device_type", s.type},
            {"created_ms", s.createdMs}, {"last_active_ms", s.lastActiveMs}};
}

Session sessionFromJson(const QJsonObject &json) {
    return {json.value("token").toString(),
            json.value("device_id").toString(),
            json.value("device_name").toString(),
            json.value("device_type").toString(),
            qint64(json.value("created_ms").toDouble()),
            qint64(json.value("last_active_ms").toDouble())};
}

Session demoSession(const QString &token, qint64 now) {
    return {token,
            kDemoDeviceId,
            QStringLiteral("Dispositivo KAVEX"),
            QStringLiteral("desktop"),
            now - 30 * kDay,
            now};
}

} // namespace

QJsonObject Profile::toJson() const {
    return {{"id", id},
            {"name", name},
            {"avatar", avatar},
            {"is_kids", kids},
            {"created_at", createdAt}};
}

AccountState AccountState::seeded(const QString &demoToken, qint64 now) {
    AccountState state;
    state.sessions = {
        demoSession(demoToken, now),
        {randomHex(20), QStringLiteral("dev-tv-sala"), QStringLiteral("Smart TV de la sala"),
         QStringLiteral("tv"), now - 60 * kDay, now - 3 * kHour},
        {randomHex(20), QStringLiteral("dev-iphone"), QStringLiteral("iPhone de Lucía"),
         QStringLiteral("mobile"), now - 20 * kDay, now - 2 * kDay},
        {randomHex(20), QStringLiteral("dev-web"), QStringLiteral("Chrome en Windows"),
         QStringLiteral("web"), now - 45 * kDay, now - 9 * kDay},
    };
    state.profiles = {
        {QStringLiteral("p_lucia"), QStringLiteral("Lucía"), QStringLiteral("amun_cyan"), false,
         isoUtc(now - 30 * kDay)},
        {QStringLiteral("p_ninos"), QStringLiteral("Niños"), QStringLiteral("kids_sparkle"), true,
         isoUtc(now - 29 * kDay)},
    };
    return state;
}

QJsonObject AccountState::toJson() const {
    QJsonArray sessionList;
    for (const auto &s : sessions)
        sessionList.append(sessionJson(s));
    QJsonArray profileList;
    for (const auto &p : profiles)
        profileList.append(p.toJson());
    QJsonObject historyByProfile;
    for (auto it = history.cbegin(); it != history.cend(); ++it)
        historyByProfile.insert(it.key(), it.value());
    QJsonObject watchlistByProfile;
    for (auto it = watchlist.cbegin(); it != watchlist.cend(); ++it)
        watchlistByProfile.insert(it.key(), it.value());
    return {{"version", 1},
            {"sessions", sessionList},
            {"profiles", profileList},
            {"history", historyByProfile},
            {"watchlist", watchlistByProfile}};
}

std::optional<AccountState> AccountState::fromJson(const QJsonObject &json) {
    if (json.value("version").toInt() != 1)
        return std::nullopt;
    AccountState state;
    for (const auto &value : json.value("sessions").toArray())
        state.sessions.append(sessionFromJson(value.toObject()));
    for (const auto &value : json.value("profiles").toArray()) {
        const QJsonObject p = value.toObject();
        state.profiles.append({p.value("id").toString(), p.value("name").toString(),
                               p.value("avatar").toString(), p.value("is_kids").toBool(),
                               p.value("created_at").toString()});
    }
    const QJsonObject historyByProfile = json.value("history").toObject();
    for (auto it = historyByProfile.begin(); it != historyByProfile.end(); ++it)
        state.history.insert(it.key(), it.value().toArray());
    const QJsonObject watchlistByProfile = json.value("watchlist").toObject();
    for (auto it = watchlistByProfile.begin(); it != watchlistByProfile.end(); ++it)
        state.watchlist.insert(it.key(), it.value().toArray());
    return state;
}

Session *AccountState::session(const QString &token) {
    if (token.isEmpty())
        return nullptr;
    for (auto &s : sessions) {
        if (s.token == token)
            return &s;
    }
    return nullptr;
}

Session *AccountState::sessionByDevice(const QString &deviceId) {
    for (auto &s : sessions) {
        if (s.deviceId == deviceId)
            return &s;
    }
    return nullptr;
}

Profile *AccountState::profile(const QString &id) {
    for (auto &p : profiles) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

const Profile *AccountState::profile(const QString &id) const {
    return const_cast<AccountState *>(this)->profile(id);
}

QString AccountState::startSession(const QString &name, const QString &type, qint64 now) {
    Session s{QStringLiteral("kvx_") + randomHex(20),
              QStringLiteral("dev-") + randomHex(6),
              name,
              type,
              now,
              now};
    sessions.append(s);
    return s.token;
}

Store::Store(QString statePath, QString demoToken)
    : m_statePath(std::move(statePath))
    , m_demoToken(std::move(demoToken))
    , m_state(AccountState::seeded(m_demoToken, nowMs())) {}

bool Store::load(QString *error) {
    std::lock_guard lock(m_mutex);
    if (m_statePath.isEmpty() || !QFile::exists(m_statePath))
        return true;
    QFile file(m_statePath);
    // It holds session tokens; one left readable by others is narrowed before it is used.
    if (!file.setPermissions(kOwnerOnly))
        std::fprintf(stderr, "cannot narrow the state's permissions: %s\n",
                     qPrintable(file.errorString()));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const auto doc = QJsonDocument::fromJson(file.readAll());
    const auto state = AccountState::fromJson(doc.object());
    if (!doc.isObject() || !state) {
        *error = QStringLiteral("not a state file of this service");
        return false;
    }
    m_state = *state;
    return true;
}

void Store::reset() {
    std::lock_guard lock(m_mutex);
    m_state = AccountState::seeded(m_demoToken, nowMs());
    saveLocked();
}

std::optional<Session> Store::authenticate(const QString &token) {
    std::lock_guard lock(m_mutex);
    const qint64 now = nowMs();
    Session *session = m_state.session(token);
    if (!session && !token.isEmpty() && token == m_demoToken) {
        // The demo token survives a remote sign-out: it comes back as a fresh device.
        m_state.sessions.append(demoSession(token, now));
        session = &m_state.sessions.last();
        session->createdMs = now;
        saveLocked();
    }
    if (!session)
        return std::nullopt;
    const bool save = now - session->lastActiveMs > kActivitySaveInterval;
    session->lastActiveMs = now;
    const Session copy = *session;
    if (save)
        saveLocked();
    return copy;
}

void Store::saveLocked() {
    if (m_statePath.isEmpty())
        return;
    // QSaveFile writes a temporary file beside the target and renames it over the target.
    QSaveFile file(m_statePath);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot save the state: %s\n", qPrintable(file.errorString()));
        return;
    }
    // Set on the temporary file, so the state is never readable by others, not even for the
    // moment before the rename; QSaveFile would otherwise copy the old file's permissions.
    if (!file.setPermissions(kOwnerOnly)) {
        std::fprintf(stderr, "cannot save the state: %s\n", qPrintable(file.errorString()));
        file.cancelWriting();
        return;
    }
    file.write(QJsonDocument(m_state.toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit())
        std::fprintf(stderr, "cannot save the state: %s\n", qPrintable(file.errorString()));
}

QJsonObject demoUserJson(const QString &baseUrl) {
    return {{"user_id", 1001},
            {"first_name", QStringLiteral("Lucía")},
            {"username", QStringLiteral("lucia_demo")},
            {"photo_url", baseUrl + QStringLiteral("/images/avatar/1001.png")}};
}

} // namespace kavex::demo
