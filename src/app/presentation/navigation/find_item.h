#pragma once

#include <QQuickItem>
#include <QString>

namespace kavex {

/// Whether `findItem` may give an item that is not visible.
enum class ItemVisibility { Any, VisibleOnly };

/// The first item named `objectName` at or under `root`, depth first through the visual tree:
/// items a Repeater makes have no QObject parent, so findChild() cannot see them. With
/// VisibleOnly a hidden item is passed over, but its children are still looked through.
inline QQuickItem *findItem(QQuickItem *root, const QString &objectName,
                            ItemVisibility visibility = ItemVisibility::Any) {
    if (!root)
        return nullptr;
    if (root->objectName() == objectName &&
        (visibility == ItemVisibility::Any || root->isVisible()))
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName, visibility))
            return found;
    }
    return nullptr;
}

} // namespace kavex
