#pragma once

#include <QString>
#include <memory>
#include <span>

struct mpv_handle;

namespace kavex {

/// What a refusal of one engine option set before initialisation means.
enum class MpvOptionNeed {
    /// Hardening: a core that refuses it is not used.
    Required,
    /// Switches off a built-in script that only some libmpv versions or builds have: one that
    /// does not know the name has no such script, so only a refused value stops the core.
    RequiredIfKnown,
    /// Looks and comfort: a refusal is only logged.
    Preferred,
};

struct MpvOption {
    const char *name;
    const char *value;
    MpvOptionNeed need;
};

/// One libmpv core, shared by reference between the player (UI thread) and the video renderer
/// (Qt's render thread): whichever lets go last destroys it. The renderer frees its render
/// context before it lets go, so the core never outlives nor precedes its render context in the
/// wrong order.
///
/// Cores are created with hardened options and rendering through the render API only: no user
/// configuration, scripts, youtube-dl or unsafe playlist entries; the FFmpeg protocols limited
/// to those HTTP(S) streams and HLS need; TLS certificates verified. When the system has no
/// sound output the core plays on without sound. A core whose hardening libmpv refuses is never
/// handed out.
class MpvCore {
public:
    /// A ready core, or null (with `error` set) when libmpv cannot create or initialise one or
    /// refuses one of its hardening options.
    static std::shared_ptr<MpvCore> create(QString *error = nullptr);
    /// The same with another option list (tests).
    static std::shared_ptr<MpvCore> create(std::span<const MpvOption> options, QString *error);
    ~MpvCore();
    /// Cores alive or still terminating in this process.
    static int coresInProcess();
    /// A bare created and initialised handle, without the user's files or any script and with
    /// these options, or null (with `error` set); the caller owns it.
    static mpv_handle *startHandle(std::span<const MpvOption> options, QString *error);

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

private:
    explicit MpvCore(mpv_handle *handle);

    mpv_handle *m_handle;
};

} // namespace kavex
