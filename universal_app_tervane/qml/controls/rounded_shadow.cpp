/*
 * Paints the shadow of one rounded rectangle through paintCanvasShadow, built anew from the
 * current property values on each paint.
 */
#include "qml/controls/rounded_shadow.h"

#include "qml/controls/canvas_shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace tervane::controls {

RoundedShadow::RoundedShadow(QQuickItem *parent)
    : CanvasShadowItem(parent)
{
}

void RoundedShadow::paint(QPainter *painter)
{
    const QRectF rectangle = QRectF(0, 0, width(), height()).adjusted(_inset, _inset, -_inset, -_inset);
    // An inset of 20 in an item 40 wide leaves no rectangle, so nothing is painted.
    if (rectangle.width() <= 0 || rectangle.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rectangle, _radius, _radius);
    paintCanvasShadow(*painter, shape, _offset, _blur, _color, casterColor());
}

} // namespace tervane::controls
