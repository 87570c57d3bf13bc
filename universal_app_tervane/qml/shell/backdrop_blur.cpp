#include "qml/shell/backdrop_blur.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tervane::app {

namespace {

// The source's picture is blurred at the size where the blur's sigma spans one of its pixels, and
// never above half size. A Gaussian that wide leaves under 1 % of any detail finer than two such
// pixels, so the small picture drawn scaled up looks the same as a full-size blur: at the glass
// frame's sigma of 4, for a sixteenth of the pixels to grab, blur, keep and draw.
qreal pictureScaleFor(qreal sigma)
{
    return sigma > 2 ? 1 / sigma : 0.5;
}

// One pass of a separable blur along rows (`horizontal`) or columns.
QImage blurPass(const QImage &from, const std::vector<float> &kernel, bool horizontal)
{
    const int radius = static_cast<int>(kernel.size() / 2);
    const int width = from.width();
    const int height = from.height();
    QImage to(from.size(), from.format());
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(to.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float channels[4] = {0, 0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sx = horizontal ? std::clamp(x + k, 0, width - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, height - 1);
                const QRgb pixel = reinterpret_cast<const QRgb *>(from.constScanLine(sy))[sx];
                const float weight = kernel[static_cast<std::size_t>(k + radius)];
                channels[0] += weight * static_cast<float>(qAlpha(pixel));
                channels[1] += weight * static_cast<float>(qRed(pixel));
                channels[2] += weight * static_cast<float>(qGreen(pixel));
                channels[3] += weight * static_cast<float>(qBlue(pixel));
            }
            const auto level = [](float value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); };
            out[x] = qRgba(level(channels[1]), level(channels[2]), level(channels[3]), level(channels[0]));
        }
    }
    return to;
}

} // namespace

QImage gaussianBlur(const QImage &image, double sigma)
{
    if (image.isNull() || sigma <= 0)
        return image;
    const int radius = static_cast<int>(std::ceil(3 * sigma));
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float sum = 0;
    for (int k = -radius; k <= radius; ++k) {
        const auto weight = static_cast<float>(std::exp(-(k * k) / (2 * sigma * sigma)));
        kernel[static_cast<std::size_t>(k + radius)] = weight;
        sum += weight;
    }
    for (float &weight : kernel)
        weight /= sum;
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return blurPass(blurPass(premultiplied, kernel, true), kernel, false);
}

namespace {

// A grab in flight belongs to its window's render thread until it lands: that thread writes the
// picture into it and posts its completion to it. Freed earlier, it is written to and posted to
// after its death, which corrupts the event queue. So a grab let go is kept until it lands, or
// until its window, and with it the render thread's use of it, is gone.
void releaseWhenLanded(QSharedPointer<QQuickItemGrabResult> grab, QQuickWindow *window)
{
    if (!grab)
        return;
    QQuickItemGrabResult *inFlight = grab.get();
    auto kept = std::make_shared<QSharedPointer<QQuickItemGrabResult>>(std::move(grab));
    if (!window) {
        kept->reset();
        return;
    }
    // Freed after its completion has been delivered, not inside it.
    QObject::connect(inFlight, &QQuickItemGrabResult::ready, inFlight, [kept] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [kept] { kept->reset(); }, Qt::QueuedConnection);
    });
    QObject::connect(window, &QObject::destroyed, inFlight, [kept] { kept->reset(); });
}

} // namespace

BlurredBackdrop::BlurredBackdrop(QQuickItem *source, qreal sigma)
    : QObject(source)
    , _source(source)
    , _sigma(sigma)
{
    setObjectName(nameFor(sigma));
    connect(source, &QQuickItem::widthChanged, this, &BlurredBackdrop::grab);
    connect(source, &QQuickItem::heightChanged, this, &BlurredBackdrop::grab);
    connect(source, &QQuickItem::visibleChanged, this, &BlurredBackdrop::grab);
    connect(source, &QQuickItem::windowChanged, this, &BlurredBackdrop::grab);
    // A picture that loads in the background tells when it is ready.
    const QMetaObject *meta = source->metaObject();
    const int ready = meta->indexOfSignal("readyChanged()");
    if (ready >= 0)
        connect(source, meta->method(ready), this, metaObject()->method(metaObject()->indexOfSlot("grab()")));
    grab();
}

BlurredBackdrop::~BlurredBackdrop()
{
    dropPending();
}

void BlurredBackdrop::dropPending()
{
    releaseWhenLanded(std::move(_pending), _pendingWindow);
    _pending.reset();
    _pendingWindow = nullptr;
}

QString BlurredBackdrop::nameFor(qreal sigma)
{
    return QStringLiteral("blurredBackdrop_%1").arg(sigma);
}

BlurredBackdrop *BlurredBackdrop::of(QQuickItem *source, qreal sigma)
{
    if (auto *found = source->findChild<BlurredBackdrop *>(nameFor(sigma), Qt::FindDirectChildrenOnly))
        return found;
    return new BlurredBackdrop(source, sigma);
}

qreal BlurredBackdrop::scale() const
{
    return pictureScaleFor(_sigma);
}

void BlurredBackdrop::grab()
{
    if (_source->window() == nullptr || !_source->isVisible() || _source->width() < 1 || _source->height() < 1) {
        dropPending();
        if (!_picture.isNull()) {
            _picture = {};
            Q_EMIT changed();
        }
        return;
    }
    // Rendered straight at the picture's size: a full-size grab would cost many times the pixels,
    // in the grab's texture and in its copy, only to be scaled down.
    const QSize size(std::max(1, qRound(_source->width() * scale())), std::max(1, qRound(_source->height() * scale())));
    dropPending();
    _pending = _source->grabToImage(size);
    if (!_pending)
        return;
    _pendingWindow = _source->window();
    const QQuickItemGrabResult *asked = _pending.get();
    connect(asked, &QQuickItemGrabResult::ready, this, [this, asked, size] {
        if (_pending.get() != asked)
            return;
        // A display with a device pixel ratio renders the grab that many times larger.
        QImage grabbed = _pending->image();
        if (grabbed.size() != size)
            grabbed = grabbed.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        _picture = gaussianBlur(grabbed, _sigma * scale());
        _pending.reset();
        Q_EMIT changed();
    });
}

BackdropBlur::BackdropBlur(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

BackdropBlur::~BackdropBlur() = default;

void BackdropBlur::setSource(QQuickItem *source)
{
    if (_source == source)
        return;
    _source = source;
    Q_EMIT sourceChanged();
    attach();
}

void BackdropBlur::setSigma(qreal sigma)
{
    if (qFuzzyCompare(_sigma, sigma))
        return;
    _sigma = sigma;
    Q_EMIT sigmaChanged();
    if (_picture)
        disconnect(_picture, nullptr, this, nullptr);
    _picture = nullptr;
    attach();
}

void BackdropBlur::setTopRadius(qreal radius)
{
    if (qFuzzyCompare(_topRadius, radius))
        return;
    _topRadius = radius;
    Q_EMIT shapeChanged();
    cut();
}

void BackdropBlur::setBottomRadius(qreal radius)
{
    if (qFuzzyCompare(_bottomRadius, radius))
        return;
    _bottomRadius = radius;
    Q_EMIT shapeChanged();
    cut();
}

void BackdropBlur::componentComplete()
{
    QQuickItem::componentComplete();
    attach();
}

void BackdropBlur::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        if (_frameWatch)
            disconnect(_frameWatch);
        _window = value.window;
        // Frames are drawn only when something changed: the place over the source is looked at
        // then, and a still window costs nothing.
        if (_window)
            _frameWatch = connect(_window, &QQuickWindow::afterAnimating, this, &BackdropBlur::checkPlace);
        attach();
    } else if (change == ItemParentHasChanged) {
        attach();
    }
}

void BackdropBlur::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        cut();
}

QQuickItem *BackdropBlur::effectiveSource() const
{
    if (_source)
        return _source;
    for (QQuickItem *item = parentItem(); item != nullptr; item = item->parentItem()) {
        const QVariant offered = item->property("glassBackdrop");
        if (offered.isValid())
            return offered.value<QQuickItem *>();
    }
    return nullptr;
}

void BackdropBlur::attach()
{
    if (!isComponentComplete())
        return;
    QQuickItem *source = effectiveSource();
    BlurredBackdrop *picture = source != nullptr && window() != nullptr ? BlurredBackdrop::of(source, _sigma) : nullptr;
    if (picture != _picture) {
        if (_picture)
            disconnect(_picture, nullptr, this, nullptr);
        _picture = picture;
        if (_picture)
            connect(_picture, &BlurredBackdrop::changed, this, &BackdropBlur::cut);
    }
    cut();
}

void BackdropBlur::checkPlace()
{
    if (!_picture) {
        // Not placed under a backdrop yet (a page built before it was shown).
        if (effectiveSource() != nullptr)
            attach();
        return;
    }
    auto *source = qobject_cast<QQuickItem *>(_picture->parent());
    const QRectF place = mapRectToItem(source, QRectF(0, 0, width(), height()));
    if (std::abs(place.x() - _place.x()) >= 0.5 || std::abs(place.y() - _place.y()) >= 0.5
        || std::abs(place.width() - _place.width()) >= 0.5 || std::abs(place.height() - _place.height()) >= 0.5)
        cut();
}

void BackdropBlur::cut()
{
    const bool had = !_cut.isNull();
    _cut = {};
    if (_picture && !_picture->picture().isNull() && width() >= 1 && height() >= 1) {
        auto *source = qobject_cast<QQuickItem *>(_picture->parent());
        _place = mapRectToItem(source, QRectF(0, 0, width(), height()));
        const qreal scale = _picture->scale();
        const QSize size(std::max(1, qRound(width() * scale)), std::max(1, qRound(height() * scale)));
        QImage shaped(size, QImage::Format_ARGB32_Premultiplied);
        shaped.fill(Qt::transparent);
        QPainter painter(&shaped);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Rounded top corners of one radius, bottom corners of another.
        const qreal w = size.width();
        const qreal h = size.height();
        const qreal top = std::min({_topRadius * scale, w / 2, h / 2});
        const qreal bottom = std::min({_bottomRadius * scale, w / 2, h / 2});
        QPainterPath shape;
        shape.moveTo(0, top);
        shape.arcTo(0, 0, 2 * top, 2 * top, 180, -90);
        shape.lineTo(w - top, 0);
        shape.arcTo(w - 2 * top, 0, 2 * top, 2 * top, 90, -90);
        shape.lineTo(w, h - bottom);
        shape.arcTo(w - 2 * bottom, h - 2 * bottom, 2 * bottom, 2 * bottom, 0, -90);
        shape.lineTo(bottom, h);
        shape.arcTo(0, h - 2 * bottom, 2 * bottom, 2 * bottom, 270, -90);
        shape.closeSubpath();
        painter.setClipPath(shape);
        const QRectF from(_place.x() * scale, _place.y() * scale, _place.width() * scale, _place.height() * scale);
        painter.drawImage(QRectF(0, 0, w, h), _picture->picture(), from);
        painter.end();
        _cut = shaped;
    }
    _cutChanged = true;
    update();
    if (had != !_cut.isNull())
        Q_EMIT blurredChanged();
}

QSGNode *BackdropBlur::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (_cut.isNull() || window() == nullptr) {
        delete node;
        return nullptr;
    }
    auto *image = static_cast<QSGImageNode *>(node);
    if (image == nullptr) {
        image = window()->createImageNode();
        image->setOwnsTexture(true);
        image->setFiltering(QSGTexture::Linear);
        _cutChanged = true;
    }
    if (_cutChanged) {
        image->setTexture(window()->createTextureFromImage(_cut));
        image->setSourceRect(QRectF(QPointF(0, 0), _cut.size()));
        _cutChanged = false;
    }
    image->setRect(boundingRect());
    return image;
}

} // namespace tervane::app
