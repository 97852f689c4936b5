#pragma once

#include "data/services/image_loader_service.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QQmlParserStatus>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <atomic>
#include <chrono>
#include <memory>

namespace kavex {

/// What a KavexNetworkImage shows for its URL: it asks the image loader for the bytes, decodes
/// them on a worker thread at the size of their use, and reports the state to draw. A new URL
/// withdraws the pending request; so does destruction. Answers for an earlier URL are dropped.
///
/// The size of use (cacheWidth, cacheHeight) is in logical pixels, like the view's own size;
/// the picture is decoded at that size times devicePixelRatio (see decodeRequestFor), so it
/// stays sharp on a high-density screen. Once a picture shows, a new size or ratio is decoded
/// after it has held for kResizeSettle: a window being resized decodes once, at its end, and
/// shows the previous picture scaled meanwhile. The loader keeps file bytes, not decoded
/// pictures, so views on screens of different densities share the download and each decodes
/// its own size.
///
/// A view that is not `shown` (its page covered by another, the player above all) keeps its
/// decoded picture for `releaseDelay` ms, so a quick look at another page costs nothing; then
/// the picture goes (imageReleased()) and only the file bytes stay. Shown again, it is decoded
/// again from them and comes back as the same state, without a placeholder or a cross-fade.
class KavexNetworkImageState
    : public QObject
    , public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int cacheWidth READ cacheWidth WRITE setCacheWidth NOTIFY cacheWidthChanged)
    Q_PROPERTY(int cacheHeight READ cacheHeight WRITE setCacheHeight NOTIFY cacheHeightChanged)
    Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY
                   devicePixelRatioChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY statusChanged)
    Q_PROPERTY(QImage image READ image NOTIFY statusChanged)
    Q_PROPERTY(QString stateKey READ stateKey NOTIFY statusChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(int releaseDelay READ releaseDelay WRITE setReleaseDelay NOTIFY releaseDelayChanged)

public:
    enum Status {
        Loading, // waiting for the bytes: the placeholder shows
        Pending, // nothing new to show yet (just opened, or decoding): whatever shows stays
        Ready,   // the picture shows
        Error,   // nothing to show: the error view shows
    };
    Q_ENUM(Status)

    static constexpr std::chrono::milliseconds kResizeSettle{150};
    static constexpr std::chrono::milliseconds kReleaseDelay{5000};

    explicit KavexNetworkImageState(QObject *parent = nullptr);
    ~KavexNetworkImageState() override;

    QString url() const { return m_url; }
    void setUrl(const QString &url);
    int cacheWidth() const { return m_cacheWidth; }
    void setCacheWidth(int width);
    /// 0: the height follows the picture's proportions.
    int cacheHeight() const { return m_cacheHeight; }
    void setCacheHeight(int height);
    /// Physical pixels per logical pixel of the screen the picture is shown on.
    qreal devicePixelRatio() const { return m_devicePixelRatio; }
    void setDevicePixelRatio(qreal ratio);

    Status status() const { return m_status; }
    bool isLoading() const { return m_status == Loading || m_status == Pending; }
    QImage image() const { return m_image; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    int releaseDelay() const { return m_releaseTimer.interval(); }
    void setReleaseDelay(int milliseconds);
    /// The URL + "_loading", "_err" or "_img"; empty while Pending.
    /// The view cross-fades whenever it changes.
    QString stateKey() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void urlChanged();
    void cacheWidthChanged();
    void cacheHeightChanged();
    void devicePixelRatioChanged();
    void statusChanged();
    void shownChanged();
    void releaseDelayChanged();
    /// The decoded picture went while the view was hidden; views drop their copies too.
    void imageReleased();

private:
    void _restart();
    void _fetchImage();
    QCoro::Task<void> _awaitBytes(quint64 generation);
    /// `quietly`: the state stays Ready meanwhile (a released picture decoded again).
    QCoro::Task<void> _decode(bool quietly = false);
    void _releaseImage();
    QSize _request() const;
    void _decodeAgainIfNeeded();
    void _setStatus(Status status);
    void _cancelPending();

    QString m_url;
    int m_cacheWidth = 0;
    int m_cacheHeight = 0;
    qreal m_devicePixelRatio = 1.0;
    QSize m_decodedRequest; // the physical request of the latest decode
    QTimer m_resizeSettle;
    QTimer m_releaseTimer;
    bool m_complete = false;
    bool m_shown = true;
    bool m_released = false; // Ready, its picture dropped while hidden

    Status m_status = Pending;
    QByteArray m_bytes;
    QImage m_image;
    ImageLoaderService::CancelAction m_cancel;
    quint64 m_fetchGeneration = 0;
    quint64 m_decodeGeneration = 0;
    // Set when a queued decode is no longer wanted, so a worker skips it.
    std::shared_ptr<std::atomic_bool> m_decodeDropped;
};

} // namespace kavex
