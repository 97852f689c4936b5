// Viewer profiles: at most five per account, at most one of them a kids profile.

#include "http_helpers.h"
#include "routes.h"

#include <QDateTime>

namespace kavex::demo {

namespace {

// The error text for a full account spells out the 5, and the one for a long name the 30, so these
// limits and their messages must change together.
constexpr int kMaxProfiles = 5;
// Counted in UTF-16 units as QString::size() does, so an emoji outside the basic plane uses two of
// the 30.
constexpr int kMaxNameLength = 30;

// Must keep "horus_gold", the default in readInput; without it a body that names no avatar would
// be refused.
const QStringList kAvatars = {"horus_gold",     "amun_cyan", "anubis_purple", "bastet_pink",
                              "osiris_emerald", "ra_solar",  "kids_sparkle"};

struct ProfileInput {
    QString name;
    QString avatar;
    bool kids = false;
};

// The fields of a create or update body; gives an error text when they are not acceptable.
std::variant<ProfileInput, QString> readInput(const httplib::Request &req) {
    const auto body = jsonObjectBody(req);
    if (!body)
        return QStringLiteral("Cuerpo JSON no válido");
    ProfileInput input;
    // Trimmed before the tests, so a name of blanks counts as empty and outer blanks do not use up
    // the length. A value that is not a string also reads as empty.
    input.name = body->value("name").toString().trimmed();
    if (input.name.isEmpty())
        return QStringLiteral("El nombre del perfil no puede estar vacío");
    if (input.name.size() > kMaxNameLength)
        return QStringLiteral("El nombre del perfil es demasiado largo (máx. 30 caracteres)");
    // The default also replaces a value of another type, such as a number. A string outside the
    // list is an error.
    input.avatar = body->value("avatar").toString(QStringLiteral("horus_gold"));
    if (!kAvatars.contains(input.avatar))
        return QStringLiteral("Avatar no válido");
    // Absent and null both mean false. Anything else must be a real boolean, so 1 and "true" are
    // refused instead of quietly becoming false.
    const QJsonValue kids = body->value("is_kids");
    if (!kids.isUndefined() && !kids.isNull() && !kids.isBool())
        return QStringLiteral("\"is_kids\" debe ser verdadero o falso");
    input.kids = kids.toBool(false);
    return input;
}

const QString kKidsLimit = QStringLiteral("Solo puede haber un perfil de niños por cuenta");

} // namespace

// The handlers share one pattern: check the session, validate the input, then test the account
// rules and edit inside a single store call. The callback hands back a copy or an error, and the
// response is written after it.
void registerProfileRoutes(httplib::Server &server, ServiceContext &ctx) {
    server.Get("/api/user/profiles", [&ctx](const httplib::Request &req, httplib::Response &res) {
        // On failure requireSession has already written the 401, so the handler just returns.
        if (!ctx.requireSession(req, res))
            return;
        QJsonArray profiles;
        // The profiles are turned into JSON inside the callback, so no reference to the state is
        // used after it.
        ctx.store.read([&](const AccountState &state) {
            for (const Profile &p : state.profiles)
                profiles.append(p.toJson());
        });
        sendJson(res, 200, QJsonObject{{"profiles", profiles}});
    });

    server.Post("/api/user/profiles", [&ctx](const httplib::Request &req, httplib::Response &res) {
        if (!ctx.requireSession(req, res))
            return;
        const auto input = readInput(req);
        if (const auto *error = std::get_if<QString>(&input))
            return sendError(res, 400, *error);
        const ProfileInput &in = std::get<ProfileInput>(input);
        // Holds either the new profile or a status with its text. The type is spelled out because
        // the lambda names it through decltype(result), and its returns have different types that
        // need one common result.
        std::variant<Profile, std::pair<int, QString>> result =
            ctx.store.change([&](AccountState &state) -> decltype(result) {
                // The limits are tested in the same call that appends. Split into two calls,
                // another request could add a profile in between and the account could end up with
                // six.
                if (state.profiles.size() >= kMaxProfiles)
                    return std::pair{409, QStringLiteral("Has alcanzado el máximo de 5 perfiles")};
                const bool kidsTaken = std::any_of(state.profiles.cbegin(), state.profiles.cend(),
                                                   [](const Profile &p) { return p.kids; });
                if (in.kids && kidsTaken)
                    return std::pair{409, kKidsLimit};
                // Aggregate initialisation, so the values must follow the field order of Profile.
                // The time is in UTC with milliseconds.
                Profile profile{QStringLiteral("p_") + randomHex(4), in.name, in.avatar, in.kids,
                                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)};
                state.profiles.append(profile);
                return profile;
            });
        if (const auto *error = std::get_if<std::pair<int, QString>>(&result))
            return sendError(res, error->first, error->second);
        sendJson(res, 200, QJsonObject{{"profile", std::get<Profile>(result).toJson()}});
    });

    server.Put(R"(/api/user/profiles/([^/]+))",
               [&ctx](const httplib::Request &req, httplib::Response &res) {
                   if (!ctx.requireSession(req, res))
                       return;
                   const QString id = pathMatch(req, 1);
                   // The body is checked before the id is looked up, so a bad body for an unknown
                   // profile gives 400, not 404.
                   const auto input = readInput(req);
                   if (const auto *error = std::get_if<QString>(&input))
                       return sendError(res, 400, *error);
                   const ProfileInput &in = std::get<ProfileInput>(input);
                   std::variant<Profile, std::pair<int, QString>> result =
                       ctx.store.change([&](AccountState &state) -> decltype(result) {
                           // Points into the state's own list, so the assignments below edit the
                           // stored profile. It must not be kept beyond the callback.
                           Profile *profile = state.profile(id);
                           if (!profile)
                               return std::pair{404, QStringLiteral("Perfil no encontrado")};
                           // Leaves out the profile being edited. Without the id test, the kids
                           // profile could not be renamed while staying a kids profile, because it
                           // would collide with itself.
                           const bool otherKids =
                               std::any_of(state.profiles.cbegin(), state.profiles.cend(),
                                           [&](const Profile &p) { return p.kids && p.id != id; });
                           if (in.kids && otherKids)
                               return std::pair{409, kKidsLimit};
                           // An update replaces all three fields: leaving out "avatar" sets
                           // horus_gold and leaving out "is_kids" clears the flag. The id is
                           // untouched.
                           profile->name = in.name;
                           profile->avatar = in.avatar;
                           profile->kids = in.kids;
                           return *profile;
                       });
                   if (const auto *error = std::get_if<std::pair<int, QString>>(&result))
                       return sendError(res, error->first, error->second);
                   sendJson(res, 200, QJsonObject{{"profile", std::get<Profile>(result).toJson()}});
               });

    server.Delete(R"(/api/user/profiles/([^/]+))", [&ctx](const httplib::Request &req,
                                                          httplib::Response &res) {
        if (!ctx.requireSession(req, res))
            return;
        const QString id = pathMatch(req, 1);
        // An empty optional means success, the reverse of what its type may suggest at first
        // sight.
        const auto error =
            ctx.store.change([&](AccountState &state) -> std::optional<std::pair<int, QString>> {
                // Tested before the count, so in an account with one profile a wrong id gives 404
                // and the right one 409.
                if (!state.profile(id))
                    return std::pair{404, QStringLiteral("Perfil no encontrado")};
                // Deleting never empties the list: with two profiles one can go, and the one left
                // is refused.
                if (state.profiles.size() <= 1)
                    return std::pair{
                        409, QStringLiteral("No puedes eliminar el único perfil de la cuenta")};
                state.profiles.removeIf([&](const Profile &p) { return p.id == id; });
                // A profile takes its list and its history with it.
                state.history.remove(id);
                state.watchlist.remove(id);
                return std::nullopt;
            });
        if (error)
            return sendError(res, error->first, error->second);
        sendJson(res, 200, QJsonObject{{"success", true}, {"deleted", true}});
    });
}

} // namespace kavex::demo
