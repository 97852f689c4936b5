#pragma once

#include <QByteArray>
#include <QThread>
#include <QtGlobal>
#include <algorithm>

namespace kavex::host {

/// Where there is no GPU, Mesa's software rasterizer starts one thread per core and wakes them
/// all for every pass it draws (each offscreen texture is a pass of its own). On a many-core
/// machine the waking costs more than the threads save at a window's size: on a 15-core
/// virtual machine a billboard slide took 1.9 s of CPU with 15 threads and 0.9 s with 4, the
/// same frames drawn. So it is given at most 4 unless the environment says otherwise
/// (LP_NUM_THREADS); the variable means nothing to a GPU's driver.
///
/// Header-only so that the benchmarks' bare window, the yardstick, draws with the same threads.
/// Call before the first window.
inline void limitSoftwareRasterizerThreads() {
    constexpr int kMostThreads = 4;
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) {
        qputenv("LP_NUM_THREADS",
                QByteArray::number(std::min(QThread::idealThreadCount(), kMostThreads)));
    }
}

} // namespace kavex::host
