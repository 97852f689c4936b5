#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kavex {

class CallbackForwarder;
class MpvCore;
class PlayerEngine;
class MpvPlayer;

/// The video picture of a player, drawn by libmpv into the scene (OpenGL only). Lives on the UI
/// thread; its node lives on Qt's render thread and shares the player's core.
///
///     KavexVideoSurface { anchors.fill: parent; player: screenState.player }
///
/// The item is opaque: nothing under it shows. Any other engine than libmpv's (tests) leaves
/// the surface black.
class MpvVideoItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KavexVideoSurface)
    Q_PROPERTY(kavex::PlayerEngine *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(bool rendering READ isRendering NOTIFY renderingChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    PlayerEngine *player() const;
    void setPlayer(PlayerEngine *player);
    /// The renderer has a render context: libmpv may draw.
    bool isRendering() const { return m_rendering; }

signals:
    void playerChanged();
    void renderingChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private slots:
    void onRendererReady();
    void onFrameReady();

private:
    /// The core the node should draw: none once the player is disposed.
    std::shared_ptr<MpvCore> coreForRenderer() const;

    QPointer<MpvPlayer> m_player;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<CallbackForwarder> m_ready;
    std::shared_ptr<CallbackForwarder> m_update;
    bool m_rendering = false;
};

} // namespace kavex
