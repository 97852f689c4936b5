#pragma once

#include "presentation/navigation/page_opener.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace kavex::test {

/// Stands in for the page stack and records each page asked for. The sign-in page stores a
/// session token, as the real one does, and closes with the account (unless `signsIn` is false);
/// every other page closes at once with nothing.
class StandInPages : public PageOpener {
public:
    bool signsIn = true;
    QStringList opened;
    QList<QVariantMap> properties;

    QCoro::Task<std::optional<QVariant>> open(QString path, QVariantMap props) override;
};

} // namespace kavex::test
