/*
 * Keeps the account's linked devices and runs the requests that list, link and revoke them. A
 * successful link or revocation starts a new listing instead of editing the list in place. After
 * each wait the coroutines check that the object still exists and is not closed, and m_refreshes
 * tells a listing whether it was overtaken. Revoking takes two steps: askToRevoke stores a target,
 * and confirmRevoke consumes it.
 */
#include "presentation/screens/account/linked_devices_state.h"

#include "data/services/api_service.h"
#include "data/services/device_action_result.h"
#include "presentation/variant_list.h"

#include <QPointer>

namespace kavex {

namespace {

const QStringList linkableTypes = {QStringLiteral("tv"), QStringLiteral("tablet"),
                                   QStringLiteral("mobile"), QStringLiteral("desktop")};

} // namespace

LinkedDevicesState::LinkedDevicesState(QObject *parent)
    : QObject(parent) {}

QVariantList LinkedDevicesState::devicesVariant() const {
    return toVariantList(m_devices);
}

QString LinkedDevicesState::revokeTitle() const {
    if (!m_revokeTarget)
        return {};
    return QStringLiteral("¿Cerrar sesión en ") + m_revokeTarget->deviceName + QStringLiteral("?");
}

QString LinkedDevicesState::revokeText() const {
    if (!m_revokeTarget)
        return {};
    return QStringLiteral("Se cerrará la sesión de tu cuenta KAVEX en este equipo de inmediato (") +
           m_revokeTarget->formattedLastActiveNow() +
           QStringLiteral("). Para volver a usarlo, tendrás que ingresar un nuevo código.");
}

QString LinkedDevicesState::revokeIcon() const {
    return m_revokeTarget ? m_revokeTarget->typeIcon() : QString();
}

QString LinkedDevicesState::deviceNameForType(const QString &type) {
    if (type == QLatin1String("tv"))
        return QStringLiteral("Smart TV");
    if (type == QLatin1String("tablet"))
        return QStringLiteral("Tablet");
    if (type == QLatin1String("mobile"))
        return QStringLiteral("Teléfono Móvil");
    // Covers "desktop" and also whatever type is not known above.
    return QStringLiteral("Computadora");
}

void LinkedDevicesState::setSignedIn(bool signedIn) {
    if (m_signedIn == signedIn)
        return;
    m_signedIn = signedIn;
    // A pending question cannot outlive the session; _confirmRevokeDevice likewise refuses to ask
    // one while signed out.
    if (!signedIn)
        cancelRevoke();
    emit isSignedInChanged();
}

void LinkedDevicesState::setDevices(QList<UserDevice> devices) {
    ++m_refreshes; // a refresh still under way would bring older news
    // The overtaken refresh returns without touching the loading flag, so it has to be cleared
    // here.
    _setDevicesLoading(false);
    m_devices = std::move(devices);
    emit devicesChanged();
}

void LinkedDevicesState::close() {
    // Nothing here sets this back, so later refresh and link calls return at once and those under
    // way drop their answers. The fields below are cleared without signals.
    m_closed = true;
    m_code.clear();
    m_revokeTarget.reset();
}

void LinkedDevicesState::chooseDeviceType(const QString &type) {
    if (!linkableTypes.contains(type) || type == m_deviceType)
        return;
    m_deviceType = type;
    emit deviceTypeChanged();
}

void LinkedDevicesState::setCode(const QString &code) {
    // Uppercasing can lengthen a string ("ß" becomes "SS"), so the cut comes second to make the
    // limit hold for the result.
    const QString capitals = code.toUpper().left(kCodeLength);
    if (capitals == m_code)
        return;
    m_code = capitals;
    emit codeChanged();
}

void LinkedDevicesState::askToRevoke(const QVariant &device) {
    if (device.metaType() == QMetaType::fromType<UserDevice>())
        _confirmRevokeDevice(device.value<UserDevice>());
}

void LinkedDevicesState::cancelRevoke() {
    if (!m_revokeTarget)
        return;
    m_revokeTarget.reset();
    emit revokeConfirmChanged();
}

void LinkedDevicesState::confirmRevoke() {
    if (!m_revokeTarget)
        return;
    // Copied out first, because cancelRevoke() empties the target.
    UserDevice device = *m_revokeTarget;
    cancelRevoke();
    _revokeDevice(std::move(device));
}

QCoro::Task<void> LinkedDevicesState::_refreshDevices() {
    if (!m_signedIn || m_closed)
        co_return;
    QPointer<LinkedDevicesState> self(this);
    // Numbers this request. If it is 5 and another refresh starts as 6, the answer to 5 no longer
    // matches and is dropped, while the loading flag stays on for 6.
    const quint64 refresh = ++m_refreshes;
    _setDevicesLoading(true);
    QCoro::Task<QList<UserDevice>> request = ApiService::instance().getDevices();
    QList<UserDevice> devices = co_await request;
    if (!self || m_closed || refresh != m_refreshes)
        co_return;
    setDevices(std::move(devices));
    _setDevicesLoading(false);
}

QCoro::Task<void> LinkedDevicesState::_linkDevice() {
    const QString code = m_code.trimmed().toUpper();
    // The m_linking check keeps a second press from sending the code again while a request is
    // under way.
    if (code.isEmpty() || m_linking || m_closed)
        co_return;
    QPointer<LinkedDevicesState> self(this);
    _setLinking(true);
    QCoro::Task<DeviceActionResult> request = ApiService::instance().linkDeviceWithCode(
        code, deviceNameForType(m_deviceType), m_deviceType);
    const DeviceActionResult result = co_await request;
    if (!self || m_closed)
        co_return;
    _setLinking(false);
    // After a failure the code stays in place; it is cleared only once the link succeeded.
    if (!result.value)
        co_return;
    m_code.clear();
    emit codeChanged();
    // Not awaited: a QCoro task starts when called and runs on after its handle is dropped.
    _refreshDevices();
}

void LinkedDevicesState::_confirmRevokeDevice(const UserDevice &device) {
    // This device signs out from the account page's own button, never from its card.
    if (device.isCurrent || !m_signedIn || m_closed)
        return;
    m_revokeTarget = device;
    emit revokeConfirmChanged();
}

// Takes the device by value so that it lives in the coroutine's frame; confirmRevoke() returns,
// and its own copy goes, while the request is still running.
QCoro::Task<void> LinkedDevicesState::_revokeDevice(UserDevice device) {
    if (device.isCurrent)
        co_return;
    QPointer<LinkedDevicesState> self(this);
    QCoro::Task<DeviceActionResult> request = ApiService::instance().revokeDevice(device.deviceId);
    const DeviceActionResult result = co_await request;
    if (!self || m_closed || !result.value)
        co_return;
    _refreshDevices();
}

void LinkedDevicesState::_setDevicesLoading(bool loading) {
    if (m_devicesLoading == loading)
        return;
    m_devicesLoading = loading;
    emit devicesLoadingChanged();
}

void LinkedDevicesState::_setLinking(bool linking) {
    if (m_linking == linking)
        return;
    m_linking = linking;
    emit linkingChanged();
}

} // namespace kavex
