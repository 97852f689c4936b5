#include "scene_graph_setup.h"

#include "rasterizer_threads.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace kavex::host {

void setUpSceneGraph() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    for (const char *variable : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(variable))
            qputenv(variable, QByteArrayLiteral("512"));
    }
    limitSoftwareRasterizerThreads();
}

} // namespace kavex::host
