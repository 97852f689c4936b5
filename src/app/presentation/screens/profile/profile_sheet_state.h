#pragma once

#include "data/models/account_profile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavex {

/// The form of the profile picker's creation and edit sheets: the name, the chosen avatar and
/// the kids flag, with the account's one-kids-profile rule. What the account holds is read once,
/// when the sheet opens; it does not follow later reloads.
class ProfileSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile picker's state owns its sheet")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY openChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY avatarIdChanged)
    Q_PROPERTY(bool isKids READ isKids NOTIFY isKidsChanged)
    Q_PROPERTY(bool kidsSwitchEnabled READ kidsSwitchEnabled NOTIFY openChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY openChanged)
    Q_PROPERTY(QString title READ title NOTIFY openChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY openChanged)
    Q_PROPERTY(QString nameHint READ nameHint NOTIFY openChanged)
    Q_PROPERTY(QString avatarLabel READ avatarLabel NOTIFY openChanged)
    Q_PROPERTY(QString kidsNote READ kidsNote NOTIFY openChanged)
    Q_PROPERTY(QString profileName READ profileName NOTIFY openChanged)

public:
    static constexpr auto kKidsPresetId = "kids_sparkle";
    static constexpr auto kDefaultAvatar = "amun_cyan";
    static constexpr auto kDefaultAvatarBesideKids = "bastet_pink";

    enum class Mode { Closed, Create, Edit };

    explicit ProfileSheetState(QObject *parent = nullptr);

    /// The creation sheet for an account holding `profiles`.
    void openCreate(const QList<AccountProfile> &profiles);
    /// The edit sheet for `profile`, one of `profiles`.
    void openEdit(const AccountProfile &profile, const QList<AccountProfile> &profiles);
    void close();

    /// Tapping an avatar. In the creation sheet the kids avatar also switches the kids flag on
    /// while the account has no kids profile; nothing else ever switches it off.
    Q_INVOKABLE void chooseAvatar(const QString &presetId);
    /// The kids switch; ignored while another profile of the account is the kids one. On also
    /// chooses the kids avatar.
    Q_INVOKABLE void setKids(bool on);

    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_mode != Mode::Closed; }
    bool isEdit() const { return m_mode == Mode::Edit; }
    QString name() const { return m_name; }
    void setName(const QString &name);
    /// The name as it is sent: surrounding white space removed.
    QString trimmedName() const { return m_name.trimmed(); }
    QString avatarId() const { return m_avatarId; }
    bool isKids() const { return m_isKids; }
    bool kidsSwitchEnabled() const { return !m_otherKidsExists; }
    /// The delete button: only while editing a profile that is not the account's only one.
    bool canDelete() const { return m_mode == Mode::Edit && !m_onlyProfile; }
    /// The profile being edited.
    std::optional<AccountProfile> profile() const { return m_profile; }
    QString profileName() const { return m_profile ? m_profile->name : QString(); }

    QString title() const;
    QString subtitle() const;
    QString nameHint() const;
    QString avatarLabel() const;
    QString kidsNote() const;

signals:
    void openChanged();
    void nameChanged();
    void avatarIdChanged();
    void isKidsChanged();

private:
    void _setAvatar(const QString &presetId);
    void _setKidsFlag(bool on);

    Mode m_mode = Mode::Closed;
    std::optional<AccountProfile> m_profile;
    QString m_name;
    QString m_avatarId;
    bool m_isKids = false;
    bool m_otherKidsExists = false; // another profile than the edited one is the kids one
    bool m_onlyProfile = false;
};

} // namespace kavex
