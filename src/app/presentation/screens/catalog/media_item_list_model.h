#pragma once

#include "data/models/media_item.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// Titles for a grid that grows page by page: appending keeps the rows already shown (and the
/// view's scroll position), replacing resets the view.
class MediaItemListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by a screen's state")

public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<MediaItem> &items() const { return m_items; }
    void replace(QList<MediaItem> items);
    void append(const QList<MediaItem> &items);

private:
    QList<MediaItem> m_items;
};

} // namespace kavex
