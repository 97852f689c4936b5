#pragma once

#include "account_state.h"
#include "catalogue.h"
#include "image_painter.h"

#include <QString>
#include <atomic>
#include <httplib.h>
#include <optional>

namespace kavex::demo {

struct ServiceOptions {
    int port = 0;
    QString mediaDir;
    QString statePath;
    double authDelaySeconds = -1; // below zero: codes wait for a confirmation
    int codeLifetimeSeconds = 900;
    QString accessValue = QStringLiteral("kavex_sec_0123456789abcdef0123456789abcdef");
    QString demoToken = QStringLiteral("kvx_demo_7c41e9a2b05d48f3a6e1");
};

// What every group of routes works with.
struct ServiceContext {
    ServiceOptions options;
    Catalogue catalogue;
    Store store;
    ImagePainter images;
    std::atomic<int> port{0};

    explicit ServiceContext(ServiceOptions opts);
    // The origin the client reaches this service at.
    QString baseUrl() const;
    // The session of the request's bearer token; answers 401 and gives nothing otherwise.
    std::optional<Session> requireSession(const httplib::Request &req, httplib::Response &res);
};

void registerCatalogRoutes(httplib::Server &server, ServiceContext &ctx);
void registerAuthRoutes(httplib::Server &server, ServiceContext &ctx);
void registerActivationPage(httplib::Server &server, ServiceContext &ctx);
void registerDeviceRoutes(httplib::Server &server, ServiceContext &ctx);
void registerProfileRoutes(httplib::Server &server, ServiceContext &ctx);
void registerLibraryRoutes(httplib::Server &server, ServiceContext &ctx);
void registerMediaRoutes(httplib::Server &server, ServiceContext &ctx);
void registerImageRoutes(httplib::Server &server, ServiceContext &ctx);

// Shared by the sign-in routes and the activation page: confirms a pending device code or QR
// session for the demo account. Gives false when it is unknown or has expired.
bool confirmPendingSignIn(ServiceContext &ctx, const QString &key, const QString &deviceName,
                          const QString &deviceType);
// "KVX-" codes are compared trimmed, in upper case and with the prefix.
QString normaliseActivationCode(const QString &code);

} // namespace kavex::demo
