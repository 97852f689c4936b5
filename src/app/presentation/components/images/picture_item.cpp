#include "presentation/components/images/picture_item.h"

#include "presentation/components/images/kavex_network_image_state.h"
#include "presentation/components/images/rounded_picture_node.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>

namespace kavex {

namespace {

// 0 at the leading edge, 0.5 centred, 1 at the trailing edge.
double horizontalShare(Qt::Alignment alignment) {
    if (alignment & Qt::AlignLeft)
        return 0.0;
    if (alignment & Qt::AlignRight)
        return 1.0;
    return 0.5;
}

double verticalShare(Qt::Alignment alignment) {
    if (alignment & Qt::AlignTop)
        return 0.0;
    if (alignment & Qt::AlignBottom)
        return 1.0;
    return 0.5;
}

} // namespace

PictureItem::PictureItem(QQuickItem *parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents, true);
}

void PictureItem::setImage(const QImage &image) {
    if (image.cacheKey() == m_image.cacheKey())
        return;
    m_image = image;
    m_textureDirty = true;
    emit imageChanged();
    update();
}

void PictureItem::takeImage(KavexNetworkImageState *state) {
    setImage(state ? state->image() : QImage());
}

void PictureItem::setFit(Fit fit) {
    if (fit == m_fit)
        return;
    m_fit = fit;
    emit fitChanged();
    update();
}

void PictureItem::setAlignment(Qt::Alignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    emit alignmentChanged();
    update();
}

void PictureItem::setRadius(qreal radius) {
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

PictureItem::Placement PictureItem::place(QSizeF picture, QSizeF box, Fit fit,
                                          Qt::Alignment alignment) {
    const QRectF whole(QPointF(0, 0), picture);
    if (picture.isEmpty() || box.isEmpty())
        return {QRectF(), whole};
    const double hx = horizontalShare(alignment);
    const double vy = verticalShare(alignment);
    switch (fit) {
    case Stretch:
        return {QRectF(QPointF(0, 0), box), whole};
    case Contain: {
        const double scale =
            std::min(box.width() / picture.width(), box.height() / picture.height());
        const QSizeF shown = picture * scale;
        const QPointF at((box.width() - shown.width()) * hx, (box.height() - shown.height()) * vy);
        return {QRectF(at, shown), whole};
    }
    case Cover:
        break;
    }
    const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
    const QSizeF used = box / scale; // the part of the picture that fills the box
    const QPointF from((picture.width() - used.width()) * hx,
                       (picture.height() - used.height()) * vy);
    return {QRectF(QPointF(0, 0), box), QRectF(from, used)};
}

QSGNode *PictureItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    const bool rounded = m_radius > 0 && window()->rendererInterface()->graphicsApi() !=
                                             QSGRendererInterface::Software;
    if (oldNode && rounded != m_nodeRounded) {
        delete oldNode;
        oldNode = nullptr;
    }
    m_nodeRounded = rounded;
    if (!oldNode)
        m_textureDirty = true;
    const Placement placement = place(m_image.size(), size(), m_fit, m_alignment);

    if (rounded) {
        auto *node = oldNode ? static_cast<RoundedPictureNode *>(oldNode) : new RoundedPictureNode;
        if (m_textureDirty) {
            node->setTexture(window()->createTextureFromImage(m_image));
            m_textureDirty = false;
        }
        node->setPlacement(placement.target, placement.source, m_radius);
        return node;
    }

    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
    }
    if (m_textureDirty) {
        node->setTexture(window()->createTextureFromImage(m_image));
        m_textureDirty = false;
    }
    node->setRect(placement.target);
    node->setSourceRect(placement.source);
    return node;
}

void PictureItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PictureItem::releaseResources() {
    // The node and its texture go with the window's scene graph; a new one uploads again.
    m_textureDirty = true;
}

} // namespace kavex
