#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Builds catalog and history records from their JSON shape inside QML, for views that are given
/// literal data (previews, the component gallery, view tests). The records are the same values
/// the services hand to the screens.
class MediaRecords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// A `MediaItem` read as the service's JSON is read.
    Q_INVOKABLE static QVariant mediaItem(const QVariantMap &json);
    Q_INVOKABLE static QVariantList mediaItems(const QVariantList &jsonList);
    /// A `WatchHistoryItem` read as the stored entries are read; an unreadable entry gives an
    /// empty value.
    Q_INVOKABLE static QVariant watchHistoryItem(const QVariantMap &json);
    Q_INVOKABLE static QVariantList watchHistoryItems(const QVariantList &jsonList);
};

} // namespace kavex
