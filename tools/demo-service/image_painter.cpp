/*
 * Paints pictures in memory and serves them as encoded JPEG or PNG bytes. A request looks up its
 * key in the cache, and on a miss the picture is drawn, encoded and stored. Drawing hashes title
 * and subtitle together, and that hash decides the colours and the placing of the discs, so no
 * stored artwork or randomness is involved. The layers go on in order: background, wordmark or
 * text last. The cache key alone identifies a result, so callers must give different keys to
 * different kinds or texts.
 */
#include "image_painter.h"

#include "http_helpers.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

namespace kavex::demo {

namespace {

// Light and dark are the two ends of the background gradient. Accent tints the glowing discs.
struct Palette {
    QColor light;
    QColor dark;
    QColor accent;
};

// The dark hue is turned 35 to 84 degrees from the light one and the accent lies opposite. A hash
// of 1000 gives hue 280, shift 36, dark hue 316 and accent hue 100. The modulo keeps each hue
// within the 0 to 359 that fromHsv accepts.
Palette paletteFor(const QString &title) {
    const quint32 hash = stableHash(title.toUtf8());
    const int hue = int(hash % 360);
    const int shift = 35 + int((hash >> 9) % 50);
    return {QColor::fromHsv(hue, 170, 190), QColor::fromHsv((hue + shift) % 360, 210, 55),
            QColor::fromHsv((hue + 180) % 360, 120, 235)};
}

// Sizes are truncated to whole pixels and kept at 8 or more, as a pixel size must be positive.
QFont displayFont(qreal pixelSize, int weight) {
    QFont font;
    font.setFamilies({QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(qMax(8, int(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Breaks `text` into lines no wider than `width`, shrinking the font until at most `maxLines`
// lines are needed.
QStringList wrapToFit(const QString &text, QFont &font, qreal width, int maxLines) {
    // `font` is changed in place, so callers take their metrics after this returns. It must have a
    // pixel size, since the loop steps that down by 2. At 12 pixels or less the lines are returned
    // even if they are too many or too wide, which ends the loop for any text.
    for (;;) {
        const QFontMetricsF metrics(font);
        QStringList lines;
        QString line;
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // A first word wider than the box still gets its own line. Without the empty test a
            // blank line would be added before it.
            if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                lines.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        if (!line.isEmpty())
            lines.append(line);
        bool fits = lines.size() <= maxLines;
        // Wrapping cannot split a word, so a single long word may still exceed the width and has
        // to force a smaller font.
        for (const QString &l : lines)
            fits = fits && metrics.horizontalAdvance(l) <= width;
        if (fits || font.pixelSize() <= 12)
            return lines;
        font.setPixelSize(font.pixelSize() - 2);
    }
}

void paintBackground(QPainter &p, const QRectF &r, const Palette &colors, quint32 hash) {
    QLinearGradient base(r.topLeft(), r.bottomRight());
    base.setColorAt(0, colors.light);
    base.setColorAt(1, colors.dark);
    p.fillRect(r, base);

    // A few soft discs, placed from the hash, so pictures of different titles differ in shape.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Each disc hashes the picture's hash with its own letter, "a" to "d", and takes x, y and
        // radius from different bits. The radius is 0.25 to 0.64 of the shorter side: 100 to 256
        // pixels on a 400 by 600 poster.
        const quint32 h = stableHash(QByteArray::number(hash) + char('a' + i));
        const QPointF centre(r.width() * ((h % 100) / 100.0),
                             r.height() * (((h >> 8) % 100) / 100.0));
        const qreal radius = qMin(r.width(), r.height()) * (0.25 + ((h >> 16) % 40) / 100.0);
        QRadialGradient glow(centre, radius);
        QColor c = colors.accent;
        // The discs get fainter in turn, with alpha 70, 58, 46 and 34. Fading to the same colour
        // at alpha 0 leaves no visible rim.
        c.setAlpha(70 - i * 12);
        glow.setColorAt(0, c);
        c.setAlpha(0);
        glow.setColorAt(1, c);
        p.setBrush(glow);
        p.drawEllipse(centre, radius, radius);
    }

    // Darken the lower part, where the title goes.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0.35, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 190));
    p.fillRect(r, shade);
}

// Writes the subtitle and the title, bottom-aligned, starting at `left`.
void paintTitle(QPainter &p, const QRectF &box, const QString &title, const QString &subtitle,
                qreal titleSize, int maxLines, Qt::Alignment align) {
    // Wrapping may shrink the title font, so its metrics are read afterwards. The subtitle is
    // sized from the requested title size and does not shrink along.
    QFont titleFont = displayFont(titleSize, QFont::Black);
    const QStringList lines = wrapToFit(title, titleFont, box.width(), maxLines);
    const QFontMetricsF titleMetrics(titleFont);
    QFont subtitleFont = displayFont(titleSize * 0.38, QFont::DemiBold);
    subtitleFont.setLetterSpacing(QFont::AbsoluteSpacing, titleSize * 0.04);
    const QFontMetricsF subtitleMetrics(subtitleFont);

    // The top of the first title line. With the box bottom at 252 and two lines spaced 40 apart,
    // it is 172.
    qreal y = box.bottom() - lines.size() * titleMetrics.lineSpacing();
    if (!subtitle.isEmpty()) {
        p.setFont(subtitleFont);
        p.setPen(QColor(255, 255, 255, 200));
        // Starts 1.4 subtitle lines above the title and is one line high, which leaves a gap of
        // 0.4 lines.
        const QRectF line(box.left(), y - subtitleMetrics.lineSpacing() * 1.4, box.width(),
                          subtitleMetrics.lineSpacing());
        p.drawText(line, int(align | Qt::AlignVCenter), subtitle.toUpper());
    }
    p.setFont(titleFont);
    p.setPen(Qt::white);
    for (const QString &line : lines) {
        p.drawText(QRectF(box.left(), y, box.width(), titleMetrics.lineSpacing()),
                   int(align | Qt::AlignVCenter), line);
        y += titleMetrics.lineSpacing();
    }
}

// `at` is the left end of the text's baseline, not its top corner.
void paintWordmark(QPainter &p, const QPointF &at, qreal size) {
    QFont font = displayFont(size, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, size * 0.12);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 210));
    p.drawText(at, QStringLiteral("KAVEX"));
}

QImage drawPicture(ImagePainter::Kind kind, const QString &title, const QString &subtitle) {
    // The line break keeps the two texts apart, so "ab" with "c" and "a" with "bc" get different
    // seeds.
    const QString seed = title + u'\n' + subtitle;
    const Palette colors = paletteFor(seed);
    const quint32 hash = stableHash(seed.toUtf8());
    QSize size;
    switch (kind) {
    case ImagePainter::Kind::Poster:
        size = {400, 600};
        break;
    case ImagePainter::Kind::Banner:
        size = {1280, 720};
        break;
    case ImagePainter::Kind::Episode:
        size = {480, 270};
        break;
    case ImagePainter::Kind::Avatar:
        size = {256, 256};
        break;
    }
    // The avatar needs an alpha channel for the corners outside its disc. A new QImage has
    // undefined pixels, hence the fill before painting.
    QImage image(size, kind == ImagePainter::Kind::Avatar ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));

    switch (kind) {
    case ImagePainter::Kind::Poster:
        paintBackground(p, r, colors, hash);
        paintWordmark(p, {24, 44}, 18);
        // Above the lower third: cards print their own title and details over the bottom.
        paintTitle(p, r.adjusted(24, 0, -24, -r.height() * 0.42), title, subtitle, 46, 4,
                   Qt::AlignLeft);
        break;
    case ImagePainter::Kind::Banner:
        paintBackground(p, r, colors, hash);
        // Backdrops carry no title: the billboard and the wide cards write it over the picture.
        paintWordmark(p, {r.width() - 220, 84}, 26);
        break;
    case ImagePainter::Kind::Episode:
        paintBackground(p, r, colors, hash);
        paintTitle(p, r.adjusted(20, 0, -20, -18), title, subtitle, 30, 2, Qt::AlignLeft);
        break;
    case ImagePainter::Kind::Avatar: {
        // The gradient's centre is moved up and left of the disc's, so the light falls from that
        // side.
        QRadialGradient disc(r.center() - QPointF(40, 40), r.width());
        disc.setColorAt(0, colors.light);
        disc.setColorAt(1, colors.dark);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(r);
        const QString initial =
            title.trimmed().isEmpty() ? QStringLiteral("U") : title.trimmed().left(1).toUpper();
        p.setFont(displayFont(128, QFont::Bold));
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, initial);
        break;
    }
    }
    // The painter must release the image before it is returned.
    p.end();
    return image;
}

} // namespace

ImagePainter::Picture ImagePainter::picture(Kind kind, const QString &key, const QString &title,
                                            const QString &subtitle) {
    // Painting with text touches the shared font database; one picture is drawn at a time.
    std::lock_guard lock(m_mutex);
    // A hit ignores the kind and the texts, so a changed title under the same key still gets the
    // old picture.
    const auto it = m_cache.constFind(key);
    if (it != m_cache.cend())
        return *it;

    const QImage image = drawPicture(kind, title, subtitle);
    Picture picture;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps the avatar's transparent corners, which JPEG cannot store.
    if (kind == Kind::Avatar) {
        image.save(&buffer, "PNG");
        picture.contentType = "image/png";
    } else {
        image.save(&buffer, "JPEG", 85);
        picture.contentType = "image/jpeg";
    }
    m_cache.insert(key, picture);
    return picture;
}

} // namespace kavex::demo
