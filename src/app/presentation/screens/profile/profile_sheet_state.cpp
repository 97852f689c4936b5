/*
 * Holds the draft behind the create and edit sheets: mode, name, avatar and kids flag. Opening
 * fills the draft from the given profile or from defaults and works out from the list what the
 * account's limits allow. The user's changes then pass through setters that signal only real
 * changes, and the avatar and the kids flag can each change the other.
 */
#include "presentation/screens/profile/profile_sheet_state.h"

#include <algorithm>

namespace kavex {

ProfileSheetState::ProfileSheetState(QObject *parent)
    : QObject(parent) {}

// `openChanged` comes last, so listeners find the whole draft already filled in.
void ProfileSheetState::openCreate(const QList<AccountProfile> &profiles) {
    m_mode = Mode::Create;
    m_profile.reset();
    m_otherKidsExists = std::any_of(profiles.cbegin(), profiles.cend(),
                                    [](const AccountProfile &p) { return p.isKids; });
    m_onlyProfile = false;
    setName(QString());
    _setAvatar(QString::fromLatin1(m_otherKidsExists ? kDefaultAvatarBesideKids : kDefaultAvatar));
    _setKidsFlag(false);
    emit openChanged();
}

void ProfileSheetState::openEdit(const AccountProfile &profile,
                                 const QList<AccountProfile> &profiles) {
    m_mode = Mode::Edit;
    m_profile = profile;
    // The edited profile itself is left out, so the account's one kids profile can still have its
    // flag switched off and on.
    m_otherKidsExists =
        std::any_of(profiles.cbegin(), profiles.cend(),
                    [&](const AccountProfile &p) { return p.isKids && p.id != profile.id; });
    m_onlyProfile = profiles.size() <= 1;
    setName(profile.name);
    _setAvatar(profile.avatar);
    _setKidsFlag(profile.isKids);
    emit openChanged();
}

// Only the mode changes; the draft stays as it was until the next opening overwrites it.
void ProfileSheetState::close() {
    if (m_mode == Mode::Closed)
        return;
    m_mode = Mode::Closed;
    emit openChanged();
}

void ProfileSheetState::chooseAvatar(const QString &presetId) {
    if (!isOpen())
        return;
    _setAvatar(presetId);
    // Picking a kids avatar turns the flag on for a new profile only. Picking another avatar
    // afterwards does not turn it off.
    if (m_mode == Mode::Create && !m_otherKidsExists &&
        AccountProfile::getPresetById(presetId).isKids)
        _setKidsFlag(true);
}

// Has no effect while another kids profile exists. Turning the flag on replaces the chosen avatar
// with the kids preset; turning it off keeps the current avatar.
void ProfileSheetState::setKids(bool on) {
    if (!isOpen() || m_otherKidsExists)
        return;
    _setKidsFlag(on);
    if (on)
        _setAvatar(QString::fromLatin1(kKidsPresetId));
}

void ProfileSheetState::setName(const QString &name) {
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

QString ProfileSheetState::title() const {
    return m_mode == Mode::Edit ? QStringLiteral("Editar Perfil") : QStringLiteral("Nuevo Perfil");
}

QString ProfileSheetState::subtitle() const {
    return m_mode == Mode::Edit
               ? QString()
               : QStringLiteral("Personaliza el nombre, avatar y preferencias de visualización");
}

QString ProfileSheetState::nameHint() const {
    return m_mode == Mode::Edit ? QString() : QStringLiteral("Ej. Juan, Familia, Niños");
}

QString ProfileSheetState::avatarLabel() const {
    return m_mode == Mode::Edit ? QStringLiteral("Avatar") : QStringLiteral("Elige un Avatar");
}

// The limit is explained only when it applies, worded for an existing or a new profile.
QString ProfileSheetState::kidsNote() const {
    if (!m_otherKidsExists)
        return QStringLiteral("Muestra únicamente contenido infantil, animación y anime.");
    return m_mode == Mode::Edit
               ? QStringLiteral("Ya existe otro perfil de niños en la cuenta.")
               : QStringLiteral("Ya existe un perfil de niños en esta cuenta (máx. 1).");
}

void ProfileSheetState::_setAvatar(const QString &presetId) {
    if (presetId == m_avatarId)
        return;
    m_avatarId = presetId;
    emit avatarIdChanged();
}

void ProfileSheetState::_setKidsFlag(bool on) {
    if (on == m_isKids)
        return;
    m_isKids = on;
    emit isKidsChanged();
}

} // namespace kavex
