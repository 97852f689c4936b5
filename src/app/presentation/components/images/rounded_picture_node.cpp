/*
 * Draws a texture cut to a rounded rectangle as one scene graph node. A strip of four vertices
 * holds position, texture coordinate and a 0..1 coordinate across the target, while the material
 * holds the texture, size and radius. The texture has to be set before the placement, because
 * setPlacement reads its size and sub-rectangle and returns without effect when there is none. At
 * render time the shader object copies matrix, opacity, size and radius into the uniform block and
 * hands over the texture for binding 1.
 */
#include "presentation/components/images/rounded_picture_node.h"

#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGTexture>
#include <cstring>
#include <memory>
#include <tuple>

namespace kavex {

class RoundedPictureMaterial final : public QSGMaterial {
public:
    // The cut corners and soft edge are partly transparent, so the node must be blended with what
    // lies behind it; an unflagged material counts as opaque.
    RoundedPictureMaterial() { setFlag(Blending); }

    QSGMaterialType *type() const override {
        // The address of this static is the identity of the material type. The renderer compares
        // materials of the same type only, which is what makes the cast in compare() valid.
        static QSGMaterialType type;
        return &type;
    }
    QSGMaterialShader *createShader(QSGRendererInterface::RenderMode) const override;
    int compare(const QSGMaterial *other) const override {
        const auto *that = static_cast<const RoundedPictureMaterial *>(other);
        const auto key = [](const RoundedPictureMaterial *m) {
            // Materials that compare equal may be drawn with the same uniforms and texture, so
            // whatever the shader reads from the material belongs in this key. With equal texture
            // and size, radius 8 against 12 gives -1 and keeps the two apart.
            return std::make_tuple(m->texture ? m->texture->comparisonKey() : 0, m->size.width(),
                                   m->size.height(), m->radius);
        };
        const auto mine = key(this);
        const auto theirs = key(that);
        return mine < theirs ? -1 : theirs < mine ? 1 : 0;
    }

    std::unique_ptr<QSGTexture> texture;
    QSizeF size;
    float radius = 0;
};

namespace {

// The uniform block of rounded_picture.vert/.frag in std140 layout.
constexpr int matrixOffset = 0;
constexpr int opacityOffset = 64;
// A two-float vector aligns to 8 bytes in std140, so it starts at 72 and not at 68, where the
// opacity ends. It fills 72..79, and the radius follows at 80.
constexpr int sizeOffset = 72;
constexpr int radiusOffset = 80;

// Position, texture coordinate, and where the vertex sits across the rounded rectangle.
struct Vertex {
    float x, y, tx, ty, u, v;
};

const QSGGeometry::AttributeSet &vertexAttributes() {
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoordAttribute),
        QSGGeometry::Attribute::createWithAttributeType(2, 2, QSGGeometry::FloatType,
                                                        QSGGeometry::TexCoord1Attribute),
    };
    // Attribute offsets follow from the order and sizes above, so they must match Vertex field by
    // field: three pairs of floats, a stride of 24 bytes.
    static const QSGGeometry::AttributeSet set = {3, sizeof(Vertex), attributes};
    return set;
}

class RoundedPictureShader final : public QSGMaterialShader {
public:
    RoundedPictureShader() {
        setShaderFileName(VertexStage,
                          QStringLiteral(":/qt/qml/Kavex/shaders/rounded_picture.vert.qsb"));
        setShaderFileName(FragmentStage,
                          QStringLiteral(":/qt/qml/Kavex/shaders/rounded_picture.frag.qsb"));
    }

    bool updateUniformData(RenderState &state, QSGMaterial *newMaterial, QSGMaterial *) override {
        char *data = state.uniformData()->data();
        if (state.isMatrixDirty())
            std::memcpy(data + matrixOffset, state.combinedMatrix().constData(), 64);
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(data + opacityOffset, &opacity, sizeof opacity);
        }
        const auto *material = static_cast<const RoundedPictureMaterial *>(newMaterial);
        // Size and radius are written on each call, since a change of material can come without a
        // dirty matrix or opacity. They are narrowed to float first because the block holds 32-bit
        // values.
        const float size[2] = {float(material->size.width()), float(material->size.height())};
        std::memcpy(data + sizeOffset, size, sizeof size);
        std::memcpy(data + radiusOffset, &material->radius, sizeof material->radius);
        return true;
    }

    void updateSampledImage(RenderState &state, int binding, QSGTexture **texture,
                            QSGMaterial *newMaterial, QSGMaterial *) override {
        auto *material = static_cast<RoundedPictureMaterial *>(newMaterial);
        if (binding != 1 || !material->texture)
            return;
        // Queues a pending upload of the image into this frame's resource updates, so that the
        // texture has its content when the draw call samples it.
        material->texture->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = material->texture.get();
    }
};

} // namespace

QSGMaterialShader *RoundedPictureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new RoundedPictureShader;
}

RoundedPictureNode::RoundedPictureNode()
    : m_geometry(vertexAttributes(), 4)
    , m_material(new RoundedPictureMaterial) {
    setGeometry(&m_geometry);
    setMaterial(m_material);
    // The material is on the heap and goes with the node, taking the texture along. The geometry
    // is a member, so OwnsGeometry must stay unset.
    setFlag(OwnsMaterial);
}

RoundedPictureNode::~RoundedPictureNode() = default;

void RoundedPictureNode::setTexture(QSGTexture *texture) {
    texture->setFiltering(QSGTexture::Linear);
    texture->setHorizontalWrapMode(QSGTexture::ClampToEdge);
    texture->setVerticalWrapMode(QSGTexture::ClampToEdge);
    // Deletes the texture held before, so the argument must be a different, non-null one. Texture
    // coordinates are not recomputed here; setPlacement has to follow when the new texture differs
    // in size or sub-rectangle.
    m_material->texture.reset(texture);
    markDirty(DirtyMaterial);
}

void RoundedPictureNode::setPlacement(const QRectF &target, const QRectF &source, qreal radius) {
    QSGTexture *texture = m_material->texture.get();
    if (!texture)
        return;
    const QSizeF size = texture->textureSize();
    const QRectF sub = texture->normalizedTextureSubRect();
    // Maps picture pixels into the part of the texture that holds the picture, which may be an
    // atlas. For a picture 400 wide, a source at x 100 and 200 wide, and a sub-rectangle at x 0.5
    // and 0.25 wide, the left edge is 0.5 + 0.25 * 0.25 = 0.5625 and the width 0.125.
    const QRectF texRect(sub.x() + source.x() / size.width() * sub.width(),
                         sub.y() + source.y() / size.height() * sub.height(),
                         source.width() / size.width() * sub.width(),
                         source.height() / size.height() * sub.height());
    // A strip: top-left, bottom-left, top-right, bottom-right.
    auto *v = static_cast<Vertex *>(m_geometry.vertexData());
    v[0] = {float(target.left()),
            float(target.top()),
            float(texRect.left()),
            float(texRect.top()),
            0,
            0};
    v[1] = {float(target.left()),
            float(target.bottom()),
            float(texRect.left()),
            float(texRect.bottom()),
            0,
            1};
    v[2] = {float(target.right()),
            float(target.top()),
            float(texRect.right()),
            float(texRect.top()),
            1,
            0};
    v[3] = {float(target.right()),
            float(target.bottom()),
            float(texRect.right()),
            float(texRect.bottom()),
            1,
            1};
    markDirty(DirtyGeometry);
    // The radius is compared as the float it is stored as; a qreal such as 0.1 would otherwise
    // differ from its stored copy each time and mark the material dirty for nothing.
    if (m_material->size != target.size() || m_material->radius != float(radius)) {
        m_material->size = target.size();
        m_material->radius = float(radius);
        markDirty(DirtyMaterial);
    }
}

} // namespace kavex
