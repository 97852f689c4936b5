#include "main_window.h"

namespace kavex::host {

MainWindow::MainWindow() {
    setColor(Qt::black);
    setTitle(QStringLiteral("KAVEX"));
}

} // namespace kavex::host
