#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kavex {

class KavexNetworkImageState;

/// Draws one decoded picture as a single texture, placed by `fit` and `alignment`. Cover crops
/// through the texture coordinates, so nothing outside the box is drawn and no clip is needed;
/// a `radius` rounds the drawn rectangle's corners in the same pass (not on the software
/// renderer, which draws it square). It repaints only when the picture, its placement or its
/// size changes.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY imageChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)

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
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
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
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void releaseResources() override;

private:
    QImage m_image;
    Fit m_fit = Cover;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    qreal m_radius = 0;
    bool m_textureDirty = true;
    // Which kind of node draws the picture now: a rounded one or the scene graph's image node.
    bool m_nodeRounded = false;
};

} // namespace kavex
