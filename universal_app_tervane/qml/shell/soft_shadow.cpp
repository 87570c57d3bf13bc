/*
 * Paints a blurred rounded rectangle from a cached image. The setters emit shapeChanged, whose
 * handler drops the cache and asks for a repaint; a new width or height drops it too. The next
 * paint finds it null, draws the shape at half size, blurs it through gaussianBlur and keeps the
 * result for later paints.
 */
#include "qml/shell/soft_shadow.h"

#include "qml/shell/backdrop_blur.h"

#include <QPainter>

#include <cmath>

namespace tervane::app {

namespace {

// A wide blur keeps nothing fine: it is worked out at half the size and drawn scaled up.
constexpr qreal kWorkScale = 0.5;

} // namespace

SoftShadow::SoftShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &SoftShadow::shapeChanged, this, [this] {
        _drawn = {};
        update();
    });
    connect(this, &QQuickItem::widthChanged, this, [this] { _drawn = {}; });
    connect(this, &QQuickItem::heightChanged, this, [this] { _drawn = {}; });
}

void SoftShadow::setColor(const QColor &color)
{
    if (_color == color)
        return;
    _color = color;
    Q_EMIT shapeChanged();
}

void SoftShadow::setBlurRadius(qreal radius)
{
    if (qFuzzyCompare(_blurRadius, radius))
        return;
    _blurRadius = radius;
    Q_EMIT shapeChanged();
}

void SoftShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    Q_EMIT shapeChanged();
}

qreal SoftShadow::sigma() const
{
    // Zero or a negative radius gives no blur; a radius of 10 gives about 6.27, so spread() rounds
    // 18.8 up to 19.
    return _blurRadius > 0 ? _blurRadius * 0.57735 + 0.5 : 0;
}

qreal SoftShadow::spread() const
{
    return std::ceil(3 * sigma());
}

void SoftShadow::paint(QPainter *painter)
{
    if (width() < 1 || height() < 1)
        return;
    if (_drawn.isNull()) {
        const QSize size(std::max(1, qRound(width() * kWorkScale)), std::max(1, qRound(height() * kWorkScale)));
        QImage shape(size, QImage::Format_ARGB32_Premultiplied);
        shape.fill(Qt::transparent);
        QPainter shapePainter(&shape);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.setPen(Qt::NoPen);
        shapePainter.setBrush(_color);
        // At width 100 and blur radius 10 the inset is 9.5, leaving 31 of the 50 work pixels for
        // the rectangle.
        const qreal inset = spread() * kWorkScale;
        shapePainter.drawRoundedRect(QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset),
                                     _radius * kWorkScale, _radius * kWorkScale);
        // The painter must let go of the image before the blur reads it.
        shapePainter.end();
        _drawn = gaussianBlur(shape, sigma() * kWorkScale);
    }
    // Smooths the enlargement from half size.
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), _drawn);
}

} // namespace tervane::app
