#include "presentation/components/images/kavex_network_image_state.h"

#include "core/async/background_call.h"
#include "presentation/components/images/image_decoder.h"

#include <QPointer>
#include <QThreadPool>
#include <cmath>

namespace kavex {

KavexNetworkImageState::KavexNetworkImageState(QObject *parent)
    : QObject(parent) {
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(kResizeSettle);
    connect(&m_resizeSettle, &QTimer::timeout, this, [this] {
        if (!m_bytes.isEmpty() && _request() != m_decodedRequest)
            _decode();
    });
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(kReleaseDelay);
    connect(&m_releaseTimer, &QTimer::timeout, this, &KavexNetworkImageState::_releaseImage);
}

KavexNetworkImageState::~KavexNetworkImageState() {
    _cancelPending();
}

void KavexNetworkImageState::componentComplete() {
    m_complete = true;
    _fetchImage();
}

void KavexNetworkImageState::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
    if (m_complete)
        _restart();
}

void KavexNetworkImageState::setCacheWidth(int width) {
    if (width == m_cacheWidth)
        return;
    m_cacheWidth = width;
    emit cacheWidthChanged();
    _decodeAgainIfNeeded();
}

void KavexNetworkImageState::setCacheHeight(int height) {
    if (height == m_cacheHeight)
        return;
    m_cacheHeight = height;
    emit cacheHeightChanged();
    _decodeAgainIfNeeded();
}

void KavexNetworkImageState::setDevicePixelRatio(qreal ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0; // a view not on a screen yet
    if (qFuzzyCompare(ratio, m_devicePixelRatio))
        return;
    m_devicePixelRatio = ratio;
    emit devicePixelRatioChanged();
    _decodeAgainIfNeeded();
}

void KavexNetworkImageState::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    if (!shown) {
        m_releaseTimer.start();
        return;
    }
    m_releaseTimer.stop();
    if (std::exchange(m_released, false) && m_status == Ready && !m_bytes.isEmpty())
        _decode(true);
}

void KavexNetworkImageState::setReleaseDelay(int milliseconds) {
    milliseconds = std::max(0, milliseconds);
    if (milliseconds == m_releaseTimer.interval())
        return;
    m_releaseTimer.setInterval(milliseconds);
    emit releaseDelayChanged();
}

void KavexNetworkImageState::_releaseImage() {
    // Only a picture that shows goes; one still loading or decoding is released once it is Ready.
    if (m_shown || m_status != Ready || m_image.isNull())
        return;
    m_image = QImage();
    m_released = true;
    emit imageReleased();
}

QSize KavexNetworkImageState::_request() const {
    return decodeRequestFor(QSize(m_cacheWidth, m_cacheHeight), m_devicePixelRatio);
}

void KavexNetworkImageState::_decodeAgainIfNeeded() {
    // A released picture is decoded at the size of the moment when it shows again.
    if (!m_complete || m_bytes.isEmpty() || m_released)
        return;
    if (_request() == m_decodedRequest)
        return;
    if (m_image.isNull())
        _decode(); // nothing shows yet: the first decode waits for nothing
    else
        m_resizeSettle.start(); // restarted by every change until the size holds
}

QString KavexNetworkImageState::stateKey() const {
    switch (m_status) {
    case Loading:
        return m_url + QStringLiteral("_loading");
    case Error:
        return m_url + QStringLiteral("_err");
    case Ready:
        return m_url + QStringLiteral("_img");
    case Pending:
        break;
    }
    return QString();
}

void KavexNetworkImageState::_setStatus(Status status) {
    if (status == m_status && status != Ready)
        return;
    m_status = status;
    emit statusChanged();
}

void KavexNetworkImageState::_cancelPending() {
    if (m_decodeDropped)
        m_decodeDropped->store(true);
    if (const ImageLoaderService::CancelAction cancel = std::exchange(m_cancel, {}))
        cancel();
}

void KavexNetworkImageState::_restart() {
    _cancelPending();
    m_resizeSettle.stop();
    m_released = false;
    ++m_fetchGeneration;
    ++m_decodeGeneration;
    m_bytes.clear();
    m_image = QImage();
    _fetchImage();
}

void KavexNetworkImageState::_fetchImage() {
    if (m_url.isEmpty()) {
        _setStatus(Error);
        return;
    }
    // Bytes in memory show without the placeholder flashing first.
    if (QByteArray bytes = ImageLoaderService::instance().getFromMemory(m_url); !bytes.isEmpty()) {
        m_bytes = std::move(bytes);
        _decode();
        return;
    }
    _setStatus(Loading);
    _awaitBytes(m_fetchGeneration);
}

QCoro::Task<void> KavexNetworkImageState::_awaitBytes(quint64 generation) {
    const QPointer<KavexNetworkImageState> self(this);
    const auto stillWanted = [self, generation] {
        return self && self->m_fetchGeneration == generation;
    };
    ImageLoaderService::RegisterCancel keepCancel =
        [self, stillWanted](ImageLoaderService::CancelAction cancel) {
            if (stillWanted())
                self->m_cancel = std::move(cancel);
            else
                cancel(); // the view moved on before the request had to wait
        };
    QCoro::Task<QByteArray> load =
        ImageLoaderService::instance().loadImage(m_url, std::move(keepCancel));
    QByteArray bytes = co_await load;
    if (!stillWanted())
        co_return;
    m_cancel = {};
    if (bytes.isEmpty()) {
        _setStatus(Error);
        co_return;
    }
    m_bytes = std::move(bytes);
    _decode();
}

QCoro::Task<void> KavexNetworkImageState::_decode(bool quietly) {
    if (m_decodeDropped)
        m_decodeDropped->store(true);
    auto dropped = std::make_shared<std::atomic_bool>(false);
    m_decodeDropped = dropped;
    const quint64 generation = ++m_decodeGeneration;
    if (!quietly)
        _setStatus(Pending);

    const QPointer<KavexNetworkImageState> self(this);
    const QByteArray bytes = m_bytes;
    const QSize request = _request();
    m_decodedRequest = request;
    auto decodeJob = [bytes, request, dropped] {
        if (dropped->load())
            return DecodedPicture();
        return decodePicture(bytes, request);
    };
    auto call = runInBackground(QThreadPool::globalInstance(), std::move(decodeJob));
    const DecodedPicture decoded = co_await call;
    if (!self || self->m_decodeGeneration != generation)
        co_return;
    if (decoded.image.isNull()) {
        _setStatus(Error);
        co_return;
    }
    m_image = decoded.image;
    _setStatus(Ready);
    if (!m_shown)
        m_releaseTimer.start();
}

} // namespace kavex
