#pragma once

#include <QQuickView>

namespace kavex::host {

/// The application's one window: frameless (the app draws its own title bar), black until the
/// app paints, closing it ends the program.
class MainWindow final : public QQuickView {
    Q_OBJECT

public:
    MainWindow();
};

} // namespace kavex::host
