#include "demo_service.h"

#include "http_helpers.h"

#include <QJsonDocument>
#include <chrono>
#include <cstdio>
#include <sys/socket.h>
#include <thread>

namespace kavex::demo {

namespace {

// Enough workers for a player's long media reads, the image loader's parallel downloads and
// slow scripted answers at the same time.
constexpr size_t kWorkerThreads = 32;

} // namespace

ServiceContext::ServiceContext(ServiceOptions opts)
    : options(std::move(opts))
    , store(options.statePath, options.demoToken) {}

QString ServiceContext::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port.load());
}

std::optional<Session> ServiceContext::requireSession(const httplib::Request &req,
                                                      httplib::Response &res) {
    auto session = store.authenticate(bearerToken(req));
    if (!session) {
        sendJson(res, 401,
                 QJsonObject{{"authenticated", false},
                             {"error", QStringLiteral("Sesión no válida o expirada")}});
    }
    return session;
}

DemoService::DemoService(ServiceOptions options)
    : m_ctx(std::make_unique<ServiceContext>(std::move(options))) {
    m_server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    m_server.set_keep_alive_max_count(1000);
    // The library's default options add SO_REUSEPORT, which would let a second service bind the
    // same port and share its connections; only the address is made reusable here.
    m_server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // A paused player stops reading; its connection is given up after this long and the player
    // reopens it with a range request.
    m_server.set_write_timeout(30, 0);
    installHooks();
    registerControlRoutes();
    registerCatalogRoutes(m_server, *m_ctx);
    registerAuthRoutes(m_server, *m_ctx);
    registerActivationPage(m_server, *m_ctx);
    registerDeviceRoutes(m_server, *m_ctx);
    registerProfileRoutes(m_server, *m_ctx);
    registerLibraryRoutes(m_server, *m_ctx);
    registerMediaRoutes(m_server, *m_ctx);
    registerImageRoutes(m_server, *m_ctx);
}

DemoService::~DemoService() = default;

bool DemoService::loadState(QString *error) {
    return m_ctx->store.load(error);
}

int DemoService::bind() {
    const std::string host = "127.0.0.1";
    int port = m_ctx->options.port;
    if (port == 0)
        port = m_server.bind_to_any_port(host);
    else if (!m_server.bind_to_port(host, port))
        port = -1;
    m_ctx->port = port;
    return port;
}

void DemoService::run() {
    m_inRun = true;
    if (!m_stopRequested)
        m_server.listen_after_bind();
    m_inRun = false;
}

void DemoService::stop() {
    // The server ignores stop() until its accept loop is running; a stop that lands between
    // run() starting and the loop marking itself running would otherwise be lost.
    m_stopRequested = true;
    while (m_inRun && !m_server.is_running())
        std::this_thread::yield();
    m_server.stop();
}

void DemoService::installHooks() {
    m_server.set_pre_routing_handler([this](const httplib::Request &req, httplib::Response &res) {
        // Checked here, before the body is read.
        if (req.path == "/__script" || req.path == "/__reset") {
            if (const auto refusal = refuseControlRequest(req, m_ctx->port)) {
                sendError(res, refusal->status, refusal->message);
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        if (auto answer = m_scripts.take(req.method, req.path)) {
            if (answer->delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(answer->delayMs));
            res.status = answer->status;
            for (const auto &[name, value] : answer->headers)
                res.set_header(name.toStdString(), value.toStdString());
            res.set_content(answer->body.toStdString(), answer->contentType.toStdString());
            return httplib::Server::HandlerResponse::Handled;
        }
        const bool api = req.path.rfind("/api/", 0) == 0;
        if (api && headerValue(req, "X-API-Token") != m_ctx->options.accessValue) {
            sendError(res, 401, QStringLiteral("Acceso no autorizado: falta la clave de la API"));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    m_server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request &req, httplib::Response &res) {
            // Only fills answers that have no body of their own.
            if (!res.body.empty() || res.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            if (req.path.rfind("/api/", 0) == 0 || res.status == 404)
                sendError(res, res.status,
                          res.status == 404 ? QStringLiteral("No encontrado")
                                            : QStringLiteral("Solicitud no válida"));
            return httplib::Server::HandlerResponse::Handled;
        }));

    m_server.set_exception_handler(
        [](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
            sendError(res, 500, QStringLiteral("Error interno del servicio"));
        });

    m_server.set_logger([](const httplib::Request &req, const httplib::Response &res) {
        // Method, path and status only: never queries, headers or bodies, which carry tokens,
        // codes and signed links.
        std::fprintf(stderr, "%s %s %d\n", req.method.c_str(), pathForLog(req.path).c_str(),
                     res.status);
        std::fflush(stderr);
    });
}

void DemoService::registerControlRoutes() {
    // Test control; the pre-routing hook lets only this machine's own callers reach these.
    m_server.Post("/__script", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonParseError parseError;
        const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return sendError(res, 400, parseError.errorString());
        const QJsonValue body = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        const auto result = m_scripts.add(body);
        if (const auto *error = std::get_if<QString>(&result))
            return sendError(res, 400, *error);
        sendJson(res, 200, QJsonObject{{"queued", std::get<int>(result)}});
    });

    m_server.Post("/__reset", [this](const httplib::Request &req, httplib::Response &res) {
        m_scripts.clear();
        m_ctx->store.reset();
        sendJson(res, 200, QJsonObject{{"reset", true}});
    });
}

} // namespace kavex::demo
