#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class KavexNetworkImageState;

/// Draws one decoded picture as a single texture, placed by `fit` and `alignment`. Cover crops
/// through the texture coordinates, so nothing outside the box is drawn and no clip is needed.
/// It repaints only when the picture, its placement or its size changes.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY imageChanged)

public:
    enum Fit {
        Cover,   // fills the box, the overflow cropped
        Contain, // whole picture inside the box
        Stretch, // fills the box, proportions ignored
    };
    Q_ENUM(Fit)

    explicit PictureItem(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    QSize sourceSize() const { return m_image.size(); }
    /// Keeps the picture `state` holds now; later changes of the state do not reach it, so a
    /// layer fading out keeps its picture. (QML cannot carry a QImage itself.)
    Q_INVOKABLE void takeImage(kavex::KavexNetworkImageState *state);

    /// Where the picture lands in a box of `box` (target) and which part of it (source, in
    /// picture pixels). Pure, so the placement rules are testable without a scene graph.
    struct Placement {
        QRectF target;
        QRectF source;
    };
    static Placement place(QSizeF picture, QSizeF box, Fit fit, Qt::Alignment alignment);

signals:
    void imageChanged();
    void fitChanged();
    void alignmentChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;

private:
    QImage m_image;
    Fit m_fit = Cover;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_textureDirty = true;
};

} // namespace kavex
