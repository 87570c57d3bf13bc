#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tervane::controls {

// The shadow (or glow) of a rounded rectangle that lies `inset` inside this item on every side,
// blurred by `blur` as a canvas blurs a shadow, in `color`; the rectangle itself is not drawn.
// `casterColor` is the rectangle's fill, whose alpha the shadow takes.
class RoundedShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor casterColor READ casterColor WRITE setCasterColor NOTIFY shapeChanged)
public:
    explicit RoundedShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal inset() const { return _inset; }
    void setInset(qreal inset);
    [[nodiscard]] qreal radius() const { return _radius; }
    void setRadius(qreal radius);
    [[nodiscard]] qreal blur() const { return _blur; }
    void setBlur(qreal blur);
    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor &color);
    [[nodiscard]] QColor casterColor() const { return _casterColor; }
    void setCasterColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    qreal _inset = 0;
    qreal _radius = 0;
    qreal _blur = 0;
    QColor _color;
    QColor _casterColor = Qt::black;
};

} // namespace tervane::controls
