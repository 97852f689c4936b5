#pragma once

#include "data/models/account_profile.h"
#include "presentation/screens/profile/profile_sheet_state.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace kavex {

/// State of "¿Quién está viendo?": the account's viewer profiles, choosing the active one, and
/// in manage mode creating, editing and deleting them within the account's limits (five
/// profiles, one of them for kids).
///
/// ProfilePickerScreen.qml calls `open()` once and `close()` when the page goes. Every change
/// passes through loading and, once the service took it, a full reload: the cards never change
/// in place. A change the service refuses shows the cards as they were, without a message.
/// Answers that arrive after the page closed are dropped.
class ProfilePickerScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool manageMode READ manageMode NOTIFY manageModeChanged)
    Q_PROPERTY(QVariantList profiles READ profilesVariant NOTIFY profilesChanged)
    Q_PROPERTY(bool canAddProfile READ canAddProfile NOTIFY profilesChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileId NOTIFY activeProfileIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY manageModeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY manageModeChanged)
    Q_PROPERTY(kavex::ProfileSheetState *sheet READ sheet CONSTANT)
    Q_PROPERTY(bool isDeleteConfirmOpen READ isDeleteConfirmOpen NOTIFY deleteConfirmChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteConfirmChanged)
    Q_PROPERTY(QString deleteText READ deleteText CONSTANT)

public:
    static constexpr int kMaxProfiles = 5;
    static constexpr auto kLoadErrorPrefix = "No se pudieron cargar los perfiles: ";

    explicit ProfilePickerScreenState(QObject *parent = nullptr);
    ~ProfilePickerScreenState() override;

    /// Closes the page with the chosen profile; by default the page stack of this object's
    /// engine. Tests stand in for it.
    void setPageCloser(std::function<void(const QVariant &)> closer) {
        m_closePage = std::move(closer);
    }

    bool isLoading() const { return m_isLoading; }
    bool manageMode() const { return m_manageMode; }
    QList<AccountProfile> profiles() const { return m_profiles; }
    QVariantList profilesVariant() const;
    /// The add card: only below five profiles.
    bool canAddProfile() const { return m_profiles.size() < kMaxProfiles; }
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool hasError() const { return m_errorMessage.has_value(); }
    QString activeProfileId() const;
    QString title() const;
    QString subtitle() const;
    ProfileSheetState *sheet() { return &m_sheet; }
    bool isDeleteConfirmOpen() const { return m_deleteConfirmOpen; }
    QString deleteTitle() const;
    static QString deleteText();

    /// Opening: `_loadProfiles` (not awaited).
    Q_INVOKABLE void open();
    /// The page went away: later answers are dropped.
    Q_INVOKABLE void close();
    /// "Reintentar".
    Q_INVOKABLE void reload() { _loadProfiles(); }
    /// The bottom button; the mode survives reloads.
    Q_INVOKABLE void toggleManageMode();
    /// A tap (or Enter) on the card at this position of `profiles`.
    Q_INVOKABLE void selectProfileAt(int index);
    /// The add card.
    Q_INVOKABLE void addProfile() { _openCreateProfileModal(); }
    /// "Guardar" of either sheet; a blank name keeps the sheet open.
    Q_INVOKABLE void saveSheet();
    /// "Cancelar" (or Escape): the sheet closes and nothing is sent.
    Q_INVOKABLE void cancelSheet();
    /// The edit sheet's delete button.
    Q_INVOKABLE void askToDelete() { _confirmDeleteProfile(); }
    /// "Cancelar" of the delete confirmation: only the dialog closes.
    Q_INVOKABLE void cancelDelete();
    /// "Eliminar".
    Q_INVOKABLE void confirmDelete();

    QCoro::Task<void> _loadProfiles();
    QCoro::Task<void> _selectProfile(AccountProfile profile);
    void _openCreateProfileModal();
    void _openEditProfileModal(const AccountProfile &profile);
    void _confirmDeleteProfile();
    QCoro::Task<void> _createProfile();
    QCoro::Task<void> _updateProfile();
    QCoro::Task<void> _deleteProfile();

signals:
    void isLoadingChanged();
    void manageModeChanged();
    void profilesChanged();
    void errorMessageChanged();
    void activeProfileIdChanged();
    void deleteConfirmChanged();

private:
    bool _stillOpen() const { return !m_closed; }
    void _setLoading(bool loading);
    void _setError(std::optional<QString> message);
    void _setDeleteConfirmOpen(bool open);

    bool m_isLoading = true;
    bool m_manageMode = false;
    QList<AccountProfile> m_profiles;
    std::optional<QString> m_errorMessage;
    ProfileSheetState m_sheet;
    bool m_deleteConfirmOpen = false;

    bool m_opened = false;
    bool m_closed = false;
    std::function<void(const QVariant &)> m_closePage;
};

} // namespace kavex
