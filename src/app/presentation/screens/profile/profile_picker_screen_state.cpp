/*
 * Drives the profile page through coroutines that call the profile service and publish the result
 * by signals. Creating, editing and deleting share one pattern: copy the sheet's values, close the
 * sheet, turn loading on, await the service, then either reload the list or just turn loading off.
 * After each await the code checks that the object still exists and the page is still open before
 * it touches any member. Choosing a profile instead activates it and hands it to the page closer.
 */
#include "presentation/screens/profile/profile_picker_screen_state.h"

#include "core/logging/log_categories.h"
#include "data/services/profile_service.h"
#include "presentation/navigation/page_stack.h"

#include <QPointer>
#include <exception>

namespace kavex {

ProfilePickerScreenState::ProfilePickerScreenState(QObject *parent)
    : QObject(parent) {
    connect(&ProfileService::instance(), &ProfileService::activeProfileChanged, this,
            &ProfilePickerScreenState::activeProfileIdChanged);
    // The page stack is looked up when the page closes, not here, so the object need not belong to
    // a page yet while it is being constructed.
    m_closePage = [this](const QVariant &result) {
        // Straight from C++, so the opener receives the AccountProfile value itself.
        if (PageStack *stack = PageStack::of(this))
            stack->close(result);
    };
}

ProfilePickerScreenState::~ProfilePickerScreenState() = default;

QVariantList ProfilePickerScreenState::profilesVariant() const {
    QVariantList list;
    list.reserve(m_profiles.size());
    for (const AccountProfile &profile : m_profiles)
        list.append(QVariant::fromValue(profile));
    return list;
}

QString ProfilePickerScreenState::activeProfileId() const {
    return ProfileService::instance().activeProfileId().value_or(QString());
}

QString ProfilePickerScreenState::title() const {
    return m_manageMode ? QStringLiteral("Administrar Perfiles")
                        : QStringLiteral("¿Quién está viendo?");
}

QString ProfilePickerScreenState::subtitle() const {
    return m_manageMode
               ? QStringLiteral("Selecciona un perfil para editar su nombre, avatar o eliminarlo")
               : QStringLiteral(
                     "Elige tu perfil para continuar con tus recomendaciones e historial");
}

// Read again when the confirmation opens or closes, since the property notifies with
// `deleteConfirmChanged`; without a profile in the sheet the quoted name is empty.
QString ProfilePickerScreenState::deleteTitle() const {
    const std::optional<AccountProfile> profile = m_sheet.profile();
    return QStringLiteral("¿Eliminar perfil \"") + (profile ? profile->name : QString()) +
           QStringLiteral("\"?");
}

QString ProfilePickerScreenState::deleteText() {
    return QStringLiteral("Se eliminará este perfil junto a su lista y su historial de "
                          "reproducción.");
}

// Only the first call loads; `reload` goes to `_loadProfiles` directly and is not held back by the
// flag.
void ProfilePickerScreenState::open() {
    if (m_opened)
        return;
    m_opened = true;
    _loadProfiles();
}

// Nothing sets the flag back, so a closed state object stays closed, and a request still running
// ends at its next `_stillOpen` check.
void ProfilePickerScreenState::close() {
    m_closed = true;
}

void ProfilePickerScreenState::toggleManageMode() {
    m_manageMode = !m_manageMode;
    emit manageModeChanged();
}

void ProfilePickerScreenState::selectProfileAt(int index) {
    // Loading starts out true, so a tap before the first list has arrived is ignored as well.
    if (m_isLoading || index < 0 || index >= m_profiles.size())
        return;
    _selectProfile(m_profiles.at(index));
}

void ProfilePickerScreenState::_setLoading(bool loading) {
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void ProfilePickerScreenState::_setError(std::optional<QString> message) {
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void ProfilePickerScreenState::_setDeleteConfirmOpen(bool open) {
    if (open == m_deleteConfirmOpen)
        return;
    m_deleteConfirmOpen = open;
    emit deleteConfirmChanged();
}

// The object can be destroyed while the request is pending, hence the guarded pointer taken before
// the await. A failed load leaves the previous `m_profiles` in place and sets the message.
QCoro::Task<void> ProfilePickerScreenState::_loadProfiles() {
    QPointer<ProfilePickerScreenState> self(this);
    _setLoading(true);
    _setError(std::nullopt);
    try {
        QCoro::Task<QList<AccountProfile>> request = ProfileService::instance().loadProfiles();
        QList<AccountProfile> profiles = co_await request;
        // The pointer is tested first because `_stillOpen` reads a member.
        if (!self || !_stillOpen())
            co_return;
        m_profiles = std::move(profiles);
        emit profilesChanged();
        // Comes after the new list is published, so whoever reacts to the end of loading already
        // finds the cards.
        _setLoading(false);
    } catch (const std::exception &error) {
        // The profile session folds a failed request into an empty list; what reaches here is
        // a fault of its own (memory, the preferences store).
        qCWarning(lcUi) << "Profiles failed to load:" << error.what();
        if (!self || !_stillOpen())
            co_return;
        _setError(QString::fromUtf8(kLoadErrorPrefix) + QString::fromUtf8(error.what()));
        _setLoading(false);
    }
}

// Takes the profile by value: a reference would point into `m_profiles`, which a reload set off by
// a listener could replace during the call.
QCoro::Task<void> ProfilePickerScreenState::_selectProfile(AccountProfile profile) {
    if (m_manageMode) {
        _openEditProfileModal(profile);
        co_return;
    }
    // The listeners (the home screen's reload) run inside this call, before the page closes.
    ProfileService::instance().setActiveProfile(profile);
    // A listener of the call above may already have closed the page.
    if (!_stillOpen())
        co_return;
    m_closed = true; // one choice per page, even when Enter repeats
    if (m_closePage)
        m_closePage(QVariant::fromValue(profile));
}

// The limit is checked again here, so the call has no effect at five profiles even if the add card
// is still on screen.
void ProfilePickerScreenState::_openCreateProfileModal() {
    if (m_isLoading || m_profiles.size() >= kMaxProfiles)
        return;
    m_sheet.openCreate(m_profiles);
}

void ProfilePickerScreenState::_openEditProfileModal(const AccountProfile &profile) {
    m_sheet.openEdit(profile, m_profiles);
}

void ProfilePickerScreenState::_confirmDeleteProfile() {
    if (m_sheet.canDelete())
        _setDeleteConfirmOpen(true);
}

void ProfilePickerScreenState::saveSheet() {
    if (!m_sheet.isOpen() || m_sheet.trimmedName().isEmpty())
        return;
    if (m_sheet.isEdit())
        _updateProfile();
    else
        _createProfile();
}

void ProfilePickerScreenState::cancelSheet() {
    _setDeleteConfirmOpen(false);
    m_sheet.close();
}

void ProfilePickerScreenState::cancelDelete() {
    _setDeleteConfirmOpen(false);
}

// Checks both conditions again, so a repeated press after the dialog has closed sends nothing.
void ProfilePickerScreenState::confirmDelete() {
    if (!m_deleteConfirmOpen || !m_sheet.canDelete())
        return;
    _deleteProfile();
}

QCoro::Task<void> ProfilePickerScreenState::_createProfile() {
    QPointer<ProfilePickerScreenState> self(this);
    // Copied before the sheet closes and before the await, so the request does not depend on what
    // the sheet holds later.
    const QString name = m_sheet.trimmedName();
    const QString avatar = m_sheet.avatarId();
    const bool kids = m_sheet.isKids();
    m_sheet.close();
    _setLoading(true);
    QCoro::Task<ApiOutcome<AccountProfile>> request =
        ProfileService::instance().createProfile(avatar, kids, name);
    const ApiOutcome<AccountProfile> outcome = co_await request;
    if (!self || !_stillOpen())
        co_return;
    if (outcome.value) {
        // Not awaited: the reload runs on its own and takes over loading. The flag is already
        // true, so it does not flicker between the two requests, and the reload turns it off at
        // the end.
        _loadProfiles();
        co_return;
    }
    if (outcome.error)
        qCInfo(lcUi) << "Profile not created:" << *outcome.error;
    _setLoading(false);
}

QCoro::Task<void> ProfilePickerScreenState::_updateProfile() {
    QPointer<ProfilePickerScreenState> self(this);
    // An own copy, since its id is needed after the sheet has closed; without a profile nothing is
    // sent.
    const std::optional<AccountProfile> profile = m_sheet.profile();
    if (!profile)
        co_return;
    const QString name = m_sheet.trimmedName();
    const QString avatar = m_sheet.avatarId();
    const bool kids = m_sheet.isKids();
    m_sheet.close();
    _setLoading(true);
    QCoro::Task<ApiOutcome<AccountProfile>> request =
        ProfileService::instance().updateProfile(profile->id, avatar, kids, name);
    const ApiOutcome<AccountProfile> outcome = co_await request;
    if (!self || !_stillOpen())
        co_return;
    if (outcome.failed()) {
        qCInfo(lcUi) << "Profile not changed:" << *outcome.error;
        _setLoading(false);
        co_return;
    }
    _loadProfiles();
}

QCoro::Task<void> ProfilePickerScreenState::_deleteProfile() {
    QPointer<ProfilePickerScreenState> self(this);
    const std::optional<AccountProfile> profile = m_sheet.profile();
    if (!profile)
        co_return;
    // The dialog goes before the sheet it belongs to, and both are gone before loading starts.
    _setDeleteConfirmOpen(false);
    m_sheet.close();
    _setLoading(true);
    QCoro::Task<ApiOutcome<bool>> request = ProfileService::instance().deleteProfile(profile->id);
    const ApiOutcome<bool> outcome = co_await request;
    if (!self || !_stillOpen())
        co_return;
    // An answer of false counts as a refusal, just like a missing value: the cards stay and only
    // loading ends.
    if (outcome.value.value_or(false)) {
        _loadProfiles();
        co_return;
    }
    if (outcome.error)
        qCInfo(lcUi) << "Profile not deleted:" << *outcome.error;
    _setLoading(false);
}

} // namespace kavex
