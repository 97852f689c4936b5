#include "presentation/components/images/icon_image_provider.h"

#include "core/logging/log_categories.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace kavex {

IconImageProvider::IconImageProvider(QString iconDirectory)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_iconDirectory(std::move(iconDirectory)) {}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize) {
    const qsizetype queryAt = id.indexOf(u'?');
    const QString name = id.left(queryAt);
    const QUrlQuery query(queryAt < 0 ? QString() : id.mid(queryAt + 1));
    const QSize target(requestedSize.width() > 0 ? requestedSize.width() : 24,
                       requestedSize.height() > 0 ? requestedSize.height() : 24);
    if (size)
        *size = target;

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // Names come from our own views; still, never let one walk out of the icon folder.
    static const QRegularExpression validName(QStringLiteral("^[a-z0-9-]+$"));
    if (!validName.match(name).hasMatch())
        return image;
    QFile file(QDir(m_iconDirectory).filePath(name + QStringLiteral(".svg")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi) << "Missing icon" << name;
        return image;
    }
    QByteArray svg = file.readAll();
    const QColor color(u'#' + query.queryItemValue(QStringLiteral("color")));
    svg.replace("currentColor", (color.isValid() ? color : QColor(Qt::white)).name().toLatin1());
    const QString stroke = query.queryItemValue(QStringLiteral("stroke"));
    if (!stroke.isEmpty())
        svg.replace("stroke-width=\"2\"", "stroke-width=\"" + stroke.toLatin1() + '"');

    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

} // namespace kavex
