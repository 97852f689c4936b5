#pragma once

#include "routes.h"
#include "script_control.h"

#include <atomic>
#include <httplib.h>
#include <memory>

namespace kavex::demo {

// The demo service: binds 127.0.0.1, answers the client's API from the demo catalogue and the
// demo account, and plays answers scripted by tests.
class DemoService {
public:
    explicit DemoService(ServiceOptions options);
    ~DemoService();

    // Loads the state file, if one was given; gives false with a reason when it cannot be read.
    bool loadState(QString *error);
    // Binds to the chosen port (0 picks a free one); gives the port, or -1.
    int bind();
    // Serves until stop(); blocks. A stop() from another thread that comes before the server
    // is listening still ends it (or keeps it from starting).
    void run();
    void stop();

    const ServiceOptions &options() const { return m_ctx->options; }

private:
    void installHooks();
    void registerControlRoutes();

    std::unique_ptr<ServiceContext> m_ctx;
    ScriptControl m_scripts;
    httplib::Server m_server;
    std::atomic<bool> m_inRun{false};
    std::atomic<bool> m_stopRequested{false};
};

} // namespace kavex::demo
