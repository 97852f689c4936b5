#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kavex {

struct ProfileAvatarPreset;

/// QML's view of the viewer-profile avatar presets. Each preset is a map with "id",
/// "displayName", "colors" (three colours, top left to bottom right), "icon" (a stroke icon
/// name) and "isKids".
class AvatarPresets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)

public:
    using QObject::QObject;

    /// All presets in their fixed order (the avatar chooser's order).
    static QVariantList presets();
    /// The preset with exactly this id, or the first one when none has it.
    Q_INVOKABLE static QVariantMap byId(const QString &presetId);

    static QVariantMap toVariant(const ProfileAvatarPreset &preset);
};

} // namespace kavex
