// kavex-icon-render: draws the app's SVG icon as the square PNGs that icon themes keep beside the
// scalable one, for desktops and task bars that pick a bitmap at their own size.
//
//   kavex-icon-render <icon.svg> <theme-dir> <icon-name> <size>...
//
// writes <theme-dir>/<size>x<size>/apps/<icon-name>.png for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString &message) {
    std::fprintf(stderr, "kavex-icon-render: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    // Shapes and gradients are drawn into an image by the raster engine, which needs no
    // application object nor display (an offscreen one would only warn about its runtime folder).
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.size() < 4)
        return fail(QStringLiteral("usage: kavex-icon-render <icon.svg> <theme-dir> <icon-name> "
                                   "<size>..."));

    QSvgRenderer svg(args.at(0));
    if (!svg.isValid())
        return fail(QStringLiteral("cannot read ") + args.at(0));
    const QDir themeDir(args.at(1));
    const QString fileName = args.at(2) + QStringLiteral(".png");

    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 4096)
            return fail(QStringLiteral("not a size: ") + sizeText);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // A picture that is not square is centred, never stretched.
            svg.setAspectRatioMode(Qt::KeepAspectRatio);
            svg.render(&painter, QRectF(0, 0, size, size));
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!themeDir.mkpath(folder))
            return fail(QStringLiteral("cannot create ") + themeDir.filePath(folder));
        const QString path = themeDir.filePath(folder + u'/' + fileName);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"))
            return fail(QStringLiteral("cannot write ") + path);
    }
    return 0;
}
