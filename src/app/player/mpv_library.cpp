/*
 * Defines libmpv's client and render functions under their own C names and forwards each call to a
 * library loaded at run time. The first call to one of them, or to load(), fills a single
 * process-wide table of function pointers, and later calls go through the same table. If the
 * library or one of its symbols is missing, the wrappers return a failure value or do nothing, and
 * load() gives the reason. Callers elsewhere can thus use the ordinary mpv headers and learn of a
 * missing library through normal error results.
 */
#include "player/mpv_library.h"

#include <QLibrary>
#include <mpv/client.h>
#include <mpv/render.h>

namespace kavex::mpvlib {

namespace {

// The entry points the app uses, resolved from the loaded library.
struct MpvApi {
    // Empty means that all the pointers below are set; otherwise all of them are null. The
    // wrappers rely on this, as they test only the error and not their own pointer.
    QString error;
    // decltype takes the signature from mpv's header without calling or referring to the wrapper
    // of the same name further down.
    decltype(&::mpv_client_api_version) clientApiVersion = nullptr;
    decltype(&::mpv_error_string) errorString = nullptr;
    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_destroy) destroy = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_set_option_string) setOptionString = nullptr;
    decltype(&::mpv_request_log_messages) requestLogMessages = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_command_async) commandAsync = nullptr;
    decltype(&::mpv_command_node_async) commandNodeAsync = nullptr;
    decltype(&::mpv_set_property_async) setPropertyAsync = nullptr;
    decltype(&::mpv_set_property_string) setPropertyString = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_unobserve_property) unobserveProperty = nullptr;
    decltype(&::mpv_render_context_create) renderContextCreate = nullptr;
    decltype(&::mpv_render_context_set_update_callback) renderContextSetUpdateCallback = nullptr;
    decltype(&::mpv_render_context_update) renderContextUpdate = nullptr;
    decltype(&::mpv_render_context_render) renderContextRender = nullptr;
    decltype(&::mpv_render_context_free) renderContextFree = nullptr;
};

// Resolves one entry point; the first one missing names what is wrong.
template<typename Function>
void resolveMpvSymbol(QLibrary &library, const char *name, Function &into, QString &error) {
    // Function is deduced from the table's member, so the cast gets the type declared there; a
    // name paired with the wrong member would still compile if only the string were mistaken.
    into = reinterpret_cast<Function>(library.resolve(name));
    if (!into && error.isEmpty())
        error = QStringLiteral("libmpv has no %1").arg(QLatin1String(name));
}

MpvApi loadMpvApi() {
    MpvApi api;
    // Kept loaded for the life of the process: cores and render contexts may live until exit.
    static QLibrary library(QStringLiteral("mpv"), 2);
    // QLibrary adds the platform's prefix and suffix, and the major version where file names carry
    // one: libmpv.so.2 on Linux. On failure the pointers keep their null defaults.
    if (!library.load()) {
        api.error = library.errorString();
        return api;
    }
    // An alias of the table's own error, shared by all the calls below: resolving goes on after a
    // missing symbol, but the first name stays.
    QString &e = api.error;
    resolveMpvSymbol(library, "mpv_client_api_version", api.clientApiVersion, e);
    resolveMpvSymbol(library, "mpv_error_string", api.errorString, e);
    resolveMpvSymbol(library, "mpv_create", api.create, e);
    resolveMpvSymbol(library, "mpv_initialize", api.initialize, e);
    resolveMpvSymbol(library, "mpv_destroy", api.destroy, e);
    resolveMpvSymbol(library, "mpv_terminate_destroy", api.terminateDestroy, e);
    resolveMpvSymbol(library, "mpv_set_option_string", api.setOptionString, e);
    resolveMpvSymbol(library, "mpv_request_log_messages", api.requestLogMessages, e);
    resolveMpvSymbol(library, "mpv_set_wakeup_callback", api.setWakeupCallback, e);
    resolveMpvSymbol(library, "mpv_wait_event", api.waitEvent, e);
    resolveMpvSymbol(library, "mpv_command_async", api.commandAsync, e);
    resolveMpvSymbol(library, "mpv_command_node_async", api.commandNodeAsync, e);
    resolveMpvSymbol(library, "mpv_set_property_async", api.setPropertyAsync, e);
    resolveMpvSymbol(library, "mpv_set_property_string", api.setPropertyString, e);
    resolveMpvSymbol(library, "mpv_observe_property", api.observeProperty, e);
    resolveMpvSymbol(library, "mpv_unobserve_property", api.unobserveProperty, e);
    resolveMpvSymbol(library, "mpv_render_context_create", api.renderContextCreate, e);
    resolveMpvSymbol(library, "mpv_render_context_set_update_callback",
                     api.renderContextSetUpdateCallback, e);
    resolveMpvSymbol(library, "mpv_render_context_update", api.renderContextUpdate, e);
    resolveMpvSymbol(library, "mpv_render_context_render", api.renderContextRender, e);
    resolveMpvSymbol(library, "mpv_render_context_free", api.renderContextFree, e);
    // One missing symbol discards the whole table: the new MpvApi keeps the text and resets the
    // pointers to null, so a partly resolved library is never called.
    if (!e.isEmpty())
        return MpvApi{e};
    return api;
}

// Loaded on first use; a second thread asking meanwhile waits for the first.
const MpvApi &mpvApi() {
    // A failure is kept as well, so a library installed while the app runs is not found until the
    // next start.
    static const MpvApi loaded = loadMpvApi();
    return loaded;
}

// Cores and render contexts only exist once the library is loaded: without one, the functions
// that take them are never reached with anything but null.
bool mpvReady() {
    return mpvApi().error.isEmpty();
}

} // namespace

// Empty text means that the library is ready. Calling this early moves the cost of loading to a
// chosen moment.
QString load() {
    return mpvApi().error;
}

} // namespace kavex::mpvlib

extern "C" {

unsigned long mpv_client_api_version(void) {
    // With no library the version is 0.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().clientApiVersion() : 0;
}

const char *mpv_error_string(int error) {
    // The fallback is a literal, so callers may keep the pointer. It is the same for every code,
    // as the real table of messages is out of reach.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().errorString(error)
                                     : "libmpv is not loaded";
}

mpv_handle *mpv_create(void) {
    // Null makes MpvCore::startHandle report "mpv_create failed" and stop before it sets an
    // option.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().create() : nullptr;
}

int mpv_initialize(mpv_handle *ctx) {
    // The code is negative like libmpv's other errors, so a caller's usual test for a result below
    // 0 catches it.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().initialize(ctx)
                                     : MPV_ERROR_UNINITIALIZED;
}

void mpv_destroy(mpv_handle *ctx) {
    if (kavex::mpvlib::mpvReady())
        kavex::mpvlib::mpvApi().destroy(ctx);
}

void mpv_terminate_destroy(mpv_handle *ctx) {
    if (kavex::mpvlib::mpvReady())
        kavex::mpvlib::mpvApi().terminateDestroy(ctx);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data) {
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().setOptionString(ctx, name, data)
                                     : MPV_ERROR_UNINITIALIZED;
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level) {
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().requestLogMessages(ctx, min_level)
                                     : MPV_ERROR_UNINITIALIZED;
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d) {
    // The pointer d is handed on as it is; whatever it points to must outlive the registration,
    // which a null callback ends.
    if (kavex::mpvlib::mpvReady())
        kavex::mpvlib::mpvApi().setWakeupCallback(ctx, cb, d);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout) {
    // Null comes back only when loading failed, and then mpv_create gave no handle either. Loops
    // such as FfmpegLogRelay::drainEvents, which read the event at once, start from a handle that
    // was really created.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().waitEvent(ctx, timeout) : nullptr;
}

int mpv_command_async(mpv_handle *ctx, uint64_t reply_userdata, const char **args) {
    // On a negative result nothing was queued, so no reply event follows for this reply_userdata.
    return kavex::mpvlib::mpvReady()
               ? kavex::mpvlib::mpvApi().commandAsync(ctx, reply_userdata, args)
               : MPV_ERROR_UNINITIALIZED;
}

int mpv_command_node_async(mpv_handle *ctx, uint64_t reply_userdata, mpv_node *args) {
    // The nodes need to live only until this returns, which is what lets MpvNodeTree be a
    // temporary.
    return kavex::mpvlib::mpvReady()
               ? kavex::mpvlib::mpvApi().commandNodeAsync(ctx, reply_userdata, args)
               : MPV_ERROR_UNINITIALIZED;
}

int mpv_set_property_async(mpv_handle *ctx, uint64_t reply_userdata, const char *name,
                           mpv_format format, void *data) {
    // What data points to depends on format: for a string it is the address of a char pointer, not
    // the text itself.
    return kavex::mpvlib::mpvReady()
               ? kavex::mpvlib::mpvApi().setPropertyAsync(ctx, reply_userdata, name, format, data)
               : MPV_ERROR_UNINITIALIZED;
}

int mpv_set_property_string(mpv_handle *ctx, const char *name, const char *data) {
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().setPropertyString(ctx, name, data)
                                     : MPV_ERROR_UNINITIALIZED;
}

int mpv_observe_property(mpv_handle *mpv, uint64_t reply_userdata, const char *name,
                         mpv_format format) {
    // The same reply_userdata later selects what mpv_unobserve_property removes.
    return kavex::mpvlib::mpvReady()
               ? kavex::mpvlib::mpvApi().observeProperty(mpv, reply_userdata, name, format)
               : MPV_ERROR_UNINITIALIZED;
}

int mpv_unobserve_property(mpv_handle *mpv, uint64_t registered_reply_userdata) {
    // Success can be a positive number, the count of observations removed, so only a negative
    // result is an error.
    return kavex::mpvlib::mpvReady()
               ? kavex::mpvlib::mpvApi().unobserveProperty(mpv, registered_reply_userdata)
               : MPV_ERROR_UNINITIALIZED;
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *mpv, mpv_render_param *params) {
    // Without the library *res is left untouched, so callers must go by the result and not by the
    // pointer.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().renderContextCreate(res, mpv, params)
                                     : MPV_ERROR_UNINITIALIZED;
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback,
                                            void *callback_ctx) {
    if (kavex::mpvlib::mpvReady())
        kavex::mpvlib::mpvApi().renderContextSetUpdateCallback(ctx, callback, callback_ctx);
}

uint64_t mpv_render_context_update(mpv_render_context *ctx) {
    // The result is a set of flags; 0 says that there is no new frame to draw.
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().renderContextUpdate(ctx) : 0;
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params) {
    return kavex::mpvlib::mpvReady() ? kavex::mpvlib::mpvApi().renderContextRender(ctx, params)
                                     : MPV_ERROR_UNINITIALIZED;
}

void mpv_render_context_free(mpv_render_context *ctx) {
    // libmpv wants the context freed before the core it was created on is destroyed; this wrapper
    // does not check that order.
    if (kavex::mpvlib::mpvReady())
        kavex::mpvlib::mpvApi().renderContextFree(ctx);
}

} // extern "C"
