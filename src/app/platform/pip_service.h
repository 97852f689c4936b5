#pragma once

#include <QCoroTask>
#include <functional>

namespace kavex {

class PipChannel;

/// Picture-in-picture as the native side offers it over its method channel. It keeps no state:
/// every call names the channel the platform registered (null when it has none).
class PipService {
public:
    PipService() = delete;

    /// Asks the native side to show the window as a picture-in-picture of a picture of this size.
    /// True only when it says it did; no handler, a failure or any other answer gives false.
    static QCoro::Task<bool> enterPip(PipChannel *channel, int width, int height);
    /// Asks the native side to return to the normal window; answers as enterPip.
    static QCoro::Task<bool> exitPip(PipChannel *channel);
    /// Installs the app's handler for the native side's mode reports, replacing any earlier one.
    /// Only "onPipModeChanged" reaches it, a null argument as false.
    static void setPipModeListener(PipChannel *channel, std::function<void(bool)> listener);
};

} // namespace kavex
