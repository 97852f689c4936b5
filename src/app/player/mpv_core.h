#pragma once

#include <QString>
#include <memory>

struct mpv_handle;

namespace kavex {

/// One libmpv core, shared by reference between the player (UI thread) and the video renderer
/// (Qt's render thread): whichever lets go last destroys it. The renderer frees its render
/// context before it lets go, so the core never outlives nor precedes its render context in the
/// wrong order.
///
/// Cores are created with hardened options and rendering through the render API only: no user
/// configuration, scripts, youtube-dl or unsafe playlist entries; the FFmpeg protocols limited
/// to those HTTP(S) streams and HLS need; TLS certificates verified. When the system has no
/// sound output the core plays on without sound.
class MpvCore {
public:
    /// A ready core, or null (with `error` set) when libmpv cannot create or initialise one.
    static std::shared_ptr<MpvCore> create(QString *error = nullptr);
    ~MpvCore();

    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

private:
    explicit MpvCore(mpv_handle *handle)
        : m_handle(handle) {}

    mpv_handle *m_handle;
};

} // namespace kavex
