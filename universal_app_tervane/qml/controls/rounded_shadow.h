#pragma once

#include "qml/controls/canvas_shadow.h"

#include <QColor>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace tervane::controls {

// The shadow (or glow) of a rounded rectangle that lies `inset` inside this item on every side,
// moved by `offset`, blurred by `blur` as a canvas blurs a shadow, in `color`; the rectangle
// itself is not drawn.
// The base is named in full: the QML type registrar of Qt 6.4 finds a base only by its full name.
class RoundedShadow : public tervane::controls::CanvasShadowItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY insetChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
public:
    explicit RoundedShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal inset() const { return _inset; }
    void setInset(qreal inset) { setShape(_inset, inset, &RoundedShadow::insetChanged); }
    [[nodiscard]] qreal radius() const { return _radius; }
    void setRadius(qreal radius) { setShape(_radius, radius, &RoundedShadow::radiusChanged); }
    [[nodiscard]] qreal blur() const { return _blur; }
    void setBlur(qreal blur) { setShape(_blur, blur, &RoundedShadow::blurChanged); }
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor &color) { setShape(_color, color, &RoundedShadow::colorChanged); }
    [[nodiscard]] QPointF offset() const { return _offset; }
    void setOffset(QPointF offset) { setShape(_offset, offset, &RoundedShadow::offsetChanged); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void insetChanged();
    void radiusChanged();
    void blurChanged();
    void colorChanged();
    void offsetChanged();

private:
    qreal _inset = 0;
    qreal _radius = 0;
    qreal _blur = 0;
    QColor _color;
    QPointF _offset;
};

} // namespace tervane::controls
