#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kavex {

class CallbackForwarder;
class MpvCore;
class PlayerEngine;
class MpvPlayer;

/// The video picture of a player, drawn by libmpv into the scene graph (OpenGL only). Lives on
/// the UI thread; its renderer lives on Qt's render thread and shares the player's core.
///
///     KavexVideoSurface { anchors.fill: parent; player: screenState.player }
///
/// Any other engine than libmpv's (tests) leaves the surface black.
class MpvVideoItem : public QQuickFramebufferObject {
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

    Renderer *createRenderer() const override;

    /// Render thread, GUI thread blocked: the core the renderer should draw.
    std::shared_ptr<MpvCore> coreForRenderer() const;
    /// Shared with the renderer, which posts "ready" and "draw again" through them.
    std::shared_ptr<CallbackForwarder> readyForwarder() const { return m_ready; }
    std::shared_ptr<CallbackForwarder> updateForwarder() const { return m_update; }

signals:
    void playerChanged();
    void renderingChanged();

private slots:
    void onRendererReady();
    void onFrameReady();

private:
    QPointer<MpvPlayer> m_player;
    std::shared_ptr<MpvCore> m_core;
    std::shared_ptr<CallbackForwarder> m_ready;
    std::shared_ptr<CallbackForwarder> m_update;
    bool m_rendering = false;
};

} // namespace kavex
