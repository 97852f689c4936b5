#pragma once

#include <QByteArray>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kavex {

/// The modules of a QR code: `size` × `size`, row by row, true for a dark module.
struct QrMatrix {
    int size = 0;
    QByteArray dark; // one byte per module, 1 or 0

    bool isEmpty() const { return size == 0; }
    bool isDark(int x, int y) const { return dark.at(y * size + x) != 0; }
};

/// Encodes `text` (as UTF-8, error correction M) with libqrencode; empty when it cannot.
QrMatrix encodeQr(const QString &text);

/// Draws the QR code of `text` here, black on white without a quiet zone, as large as fits
/// with every module the same whole number of pixels. Sign-in links never leave the device to
/// be drawn.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(QrCode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int moduleCount() const { return m_matrix.size; }

    void paint(QPainter *painter) override;

signals:
    void textChanged();

private:
    QString m_text;
    QrMatrix m_matrix;
};

} // namespace kavex
