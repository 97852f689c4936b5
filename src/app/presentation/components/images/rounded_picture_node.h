#pragma once

#include <QSGGeometry>
#include <QSGGeometryNode>

class QSGTexture;

namespace kavex {

class RoundedPictureMaterial;

/// A picture drawn from its texture and cut to a rounded rectangle in the same pass, so that a
/// rounded card needs no offscreen layer around its picture. The edge is soft over one pixel.
class RoundedPictureNode final : public QSGGeometryNode {
public:
    RoundedPictureNode();
    ~RoundedPictureNode() override;

    /// Takes ownership of `texture`.
    void setTexture(QSGTexture *texture);
    /// `target` in item pixels is where the picture lands and what is rounded; `source` is the
    /// part of the picture shown, in picture pixels.
    void setPlacement(const QRectF &target, const QRectF &source, qreal radius);

private:
    QSGGeometry m_geometry;
    RoundedPictureMaterial *m_material;
};

} // namespace kavex
