/*
 * Encodes a string into a square grid of modules and paints that grid centred in a Qt Quick item.
 * Setting the text encodes it at once and schedules a repaint, so painting only reads the stored
 * grid. Text that is empty or cannot be encoded leaves an empty grid, which paints nothing.
 */
#include "presentation/screens/auth/qr_code_item.h"

#include <QPainter>
#include <QQuickWindow>
#include <cmath>
#include <qrencode.h>

namespace kavex {

QrMatrix encodeQr(const QString &text) {
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets libqrencode pick the smallest symbol that fits; null means the encoding
    // failed.
    QRcode *code = QRcode_encodeData(int(utf8.size()),
                                     reinterpret_cast<const unsigned char *>(utf8.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code)
        return {};
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.dark.resize(qsizetype(code->width) * code->width);
    for (qsizetype i = 0; i < matrix.dark.size(); ++i)
        matrix.dark[i] = char(code->data[i] & 1); // bit 0: dark module
    QRcode_free(code);
    return matrix;
}

QrCodeItem::QrCodeItem(QQuickItem *parent)
    : QQuickPaintedItem(parent) {
    // Crisp module edges wherever the item lands: no blending, nearest-pixel sampling.
    setAntialiasing(false);
    setSmooth(false);
}

void QrCodeItem::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    m_matrix = encodeQr(text);
    emit textChanged();
    update();
}

void QrCodeItem::paint(QPainter *painter) {
    if (m_matrix.isEmpty())
        return;
    const qreal side = std::min(width(), height());
    // Whole device pixels per module keep the edges crisp for a phone camera.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // A side of 200 at ratio 2 with 29 modules gives floor(400 / 29) = 13 device pixels, or 6.5
    // units. The minimum of one device pixel makes a code too large for the item overflow it.
    const qreal module = std::max(1.0, std::floor(side * dpr / m_matrix.size)) / dpr;
    const qreal drawn = module * m_matrix.size;
    const QPointF origin(std::floor((width() - drawn) / 2 * dpr) / dpr,
                         std::floor((height() - drawn) / 2 * dpr) / dpr);

    painter->fillRect(QRectF(origin, QSizeF(drawn, drawn)), Qt::white);
    for (int y = 0; y < m_matrix.size; ++y) {
        for (int x = 0; x < m_matrix.size; ++x) {
            if (m_matrix.isDark(x, y))
                painter->fillRect(
                    QRectF(origin.x() + x * module, origin.y() + y * module, module, module),
                    Qt::black);
        }
    }
}

} // namespace kavex
