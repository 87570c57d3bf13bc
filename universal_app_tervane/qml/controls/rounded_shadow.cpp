#include "qml/controls/rounded_shadow.h"

#include "qml/controls/canvas_shadow.h"

#include <QPainter>
#include <QPainterPath>

namespace tervane::controls {

namespace {

template<typename T>
bool change(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

RoundedShadow::RoundedShadow(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &RoundedShadow::shapeChanged, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void RoundedShadow::setInset(qreal inset)
{
    if (change(_inset, inset))
        Q_EMIT shapeChanged();
}

void RoundedShadow::setRadius(qreal radius)
{
    if (change(_radius, radius))
        Q_EMIT shapeChanged();
}

void RoundedShadow::setBlur(qreal blur)
{
    if (change(_blur, blur))
        Q_EMIT shapeChanged();
}

void RoundedShadow::setColor(const QColor &color)
{
    if (change(_color, color))
        Q_EMIT shapeChanged();
}

void RoundedShadow::setCasterColor(const QColor &color)
{
    if (change(_casterColor, color))
        Q_EMIT shapeChanged();
}

void RoundedShadow::paint(QPainter *painter)
{
    const QRectF rectangle = QRectF(0, 0, width(), height()).adjusted(_inset, _inset, -_inset, -_inset);
    if (rectangle.width() <= 0 || rectangle.height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rectangle, _radius, _radius);
    paintCanvasShadow(*painter, shape, {}, _blur, _color, _casterColor);
}

} // namespace tervane::controls
