/*
 * Serves a list of titles to a view as rows with one role, announcing a replacement as a reset and
 * an addition as an insert so the rows already shown survive.
 */
#include "presentation/screens/catalog/media_item_list_model.h"

namespace kavex {

int MediaItemListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant MediaItemListModel::data(const QModelIndex &index, int role) const {
    if (role != ItemRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> MediaItemListModel::roleNames() const {
    return {{ItemRole, "item"}};
}

void MediaItemListModel::replace(QList<MediaItem> items) {
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void MediaItemListModel::append(const QList<MediaItem> &items) {
    if (items.isEmpty())
        return;
    const int first = int(m_items.size());
    // The last row is inclusive: 20 rows plus 10 new ones announces 20 to 29.
    beginInsertRows({}, first, first + int(items.size()) - 1);
    m_items.append(items);
    endInsertRows();
}

} // namespace kavex
