/*
 * Turns the list of layer maps into typed layers once per change and paints each as the shadow of
 * a ring around the item. setLayers fills _parsed and asks for a repaint; paint then goes through
 * _parsed in list order, so a later layer lies over an earlier one.
 */
#include "qml/controls/inner_shadows.h"

#include "qml/controls/canvas_shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace tervane::controls {

namespace {

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

InnerShadows::InnerShadows(QQuickItem *parent)
    : CanvasShadowItem(parent)
{
}

void InnerShadows::setLayers(const QVariantList &layers)
{
    if (_layers == layers)
        return;
    _layers = layers;
    _parsed.clear();
    for (const QVariant &entry : layers) {
        const QVariantMap fields = entry.toMap();
        Layer layer;
        layer.color = fields.value(QStringLiteral("color")).value<QColor>();
        // A missing blur or offset keeps the default of Layer; a missing spread reads as 0, which
        // is its default too.
        if (const QVariant blur = fields.value(QStringLiteral("blur")); blur.isValid())
            layer.blur = blur.toReal();
        if (const QVariant offset = fields.value(QStringLiteral("offset")); offset.isValid())
            layer.offset = offset.toPointF();
        layer.spread = fields.value(QStringLiteral("spread")).toReal();
        _parsed.push_back(layer);
    }
    update();
    Q_EMIT layersChanged();
}

void InnerShadows::paint(QPainter *painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Layer &layer : _parsed)
        paintLayer(*painter, layer);
}

void InnerShadows::paintLayer(QPainter &painter, const Layer &layer) const
{
    const QRectF shape(0, 0, width(), height());
    // With blur 4, spread 0 and offset (0, 4), the ring reaches 4 beyond each side, and moved down
    // it covers the strip from y 0 to 4 inside the top edge.
    const qreal grow = layer.blur + layer.spread;
    // The ring around the shape casts the shadow; only the part that falls inside the shape shows.
    QPainterPath ring = roundedRect(shape.adjusted(-grow, -grow, grow, grow), _radius + grow);
    ring.addPath(roundedRect(shape, _radius));
    // Odd-even filling makes the inner path a hole.
    ring.setFillRule(Qt::OddEvenFill);
    painter.save();
    painter.setClipPath(roundedRect(shape, _radius));
    paintCanvasShadow(painter, ring, layer.offset, 2 * layer.blur, layer.color, casterColor());
    painter.restore();
}

} // namespace tervane::controls
