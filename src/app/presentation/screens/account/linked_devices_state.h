#pragma once

#include "data/models/user_device.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kavex {

/// State of the account page's "Dispositivos" tab: the devices signed in to the account, signing
/// another one out remotely, and signing in a new device by the code it shows.
///
/// The account page owns it: it fills the list when it loads, says whether someone is signed in
/// and when the page closed, and answers `loginRequested`. The chosen type and the typed code
/// live as long as the page. Failed links and remote sign-outs show nothing: the code stays in
/// the field and the list as it was.
class LinkedDevicesState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the account page's state")
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY isSignedInChanged)
    Q_PROPERTY(QVariantList devices READ devicesVariant NOTIFY devicesChanged)
    Q_PROPERTY(int count READ count NOTIFY devicesChanged)
    Q_PROPERTY(bool devicesLoading READ devicesLoading NOTIFY devicesLoadingChanged)
    Q_PROPERTY(bool linking READ linking NOTIFY linkingChanged)
    Q_PROPERTY(QString deviceType READ deviceType WRITE chooseDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool isRevokeConfirmOpen READ isRevokeConfirmOpen NOTIFY revokeConfirmChanged)
    Q_PROPERTY(QString revokeTitle READ revokeTitle NOTIFY revokeConfirmChanged)
    Q_PROPERTY(QString revokeText READ revokeText NOTIFY revokeConfirmChanged)
    Q_PROPERTY(QString revokeIcon READ revokeIcon NOTIFY revokeConfirmChanged)

public:
    static constexpr int kCodeLength = 8; // "KVX-" and four characters

    explicit LinkedDevicesState(QObject *parent = nullptr);

    bool isSignedIn() const { return m_signedIn; }
    QList<UserDevice> devices() const { return m_devices; }
    QVariantList devicesVariant() const;
    int count() const { return int(m_devices.size()); }
    bool devicesLoading() const { return m_devicesLoading; }
    bool linking() const { return m_linking; }
    QString deviceType() const { return m_deviceType; }
    QString code() const { return m_code; }
    bool isRevokeConfirmOpen() const { return m_revokeTarget.has_value(); }
    QString revokeTitle() const;
    QString revokeText() const;
    QString revokeIcon() const;

    /// The name a linked device gets for its type ("Smart TV", "Tablet", ...).
    static QString deviceNameForType(const QString &type);

    // Set by the account page.
    void setSignedIn(bool signedIn);
    void setDevices(QList<UserDevice> devices);
    /// The page went away: the code is released and later answers are dropped.
    void close();

    /// One of "tv", "tablet", "mobile", "desktop"; anything else is ignored.
    Q_INVOKABLE void chooseDeviceType(const QString &type);
    /// Letters are kept as capitals, at most `kCodeLength` characters.
    Q_INVOKABLE void setCode(const QString &code);
    /// The refresh button.
    Q_INVOKABLE void refresh() { _refreshDevices(); }
    /// "Vincular Dispositivo", or Enter in the code field.
    Q_INVOKABLE void link() { _linkDevice(); }
    /// A card's "Cerrar Sesión" (ignored for this device).
    Q_INVOKABLE void askToRevoke(const QVariant &device);
    Q_INVOKABLE void cancelRevoke();
    /// The confirmation's "Cerrar Sesión".
    Q_INVOKABLE void confirmRevoke();
    /// The guest's "Iniciar Sesión".
    Q_INVOKABLE void openLogin() { emit loginRequested(); }

    QCoro::Task<void> _refreshDevices();
    QCoro::Task<void> _linkDevice();
    void _confirmRevokeDevice(const UserDevice &device);
    QCoro::Task<void> _revokeDevice(UserDevice device);

signals:
    void isSignedInChanged();
    void devicesChanged();
    void devicesLoadingChanged();
    void linkingChanged();
    void deviceTypeChanged();
    void codeChanged();
    void revokeConfirmChanged();
    void loginRequested();

private:
    void _setDevicesLoading(bool loading);
    void _setLinking(bool linking);

    bool m_signedIn = false;
    QList<UserDevice> m_devices;
    bool m_devicesLoading = false;
    bool m_linking = false;
    QString m_deviceType = QStringLiteral("tv");
    QString m_code;
    std::optional<UserDevice> m_revokeTarget;
    bool m_closed = false;
    quint64 m_refreshes = 0; // only the latest refresh's answer is shown
};

} // namespace kavex
