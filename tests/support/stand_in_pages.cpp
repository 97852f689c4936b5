/*
 * Answers page requests with no interface: each call is logged, and a successful sign-in also
 * stores a token.
 */
#include "stand_in_pages.h"

#include "data/models/user_profile.h"
#include "data/services/api_service.h"
#include "presentation/navigation/app_pages.h"

namespace kavex::test {

QCoro::Task<std::optional<QVariant>> StandInPages::open(QString path, QVariantMap props) {
    opened.append(path);
    properties.append(props);
    if (path != QLatin1String(pages::kSignIn) || !signsIn) {
        // The optional holds an invalid QVariant, which a caller can tell apart from nullopt.
        const std::optional<QVariant> closed = QVariant();
        co_return closed;
    }
    QCoro::Task<bool> save = ApiService::instance().saveToken(QStringLiteral("fresh-token"));
    // Awaited before returning, so the caller resumes after the save has ended.
    co_await save;
    UserProfile user;
    user.firstName = QStringLiteral("Lucía");
    const std::optional<QVariant> result = QVariant::fromValue(user);
    co_return result;
}

} // namespace kavex::test
