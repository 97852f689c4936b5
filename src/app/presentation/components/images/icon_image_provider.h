#pragma once

#include <QQuickImageProvider>

namespace kavex {

/// Serves the stroke icon set as "image://icon/<name>?color=RRGGBB[&stroke=W]", drawn at the
/// size the view asks for and in the colour it asks for (the SVGs draw in currentColor).
class IconImageProvider final : public QQuickImageProvider {
public:
    explicit IconImageProvider(QString iconDirectory);
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QString m_iconDirectory;
};

} // namespace kavex
