#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tervane::app {

// A soft shadow (or glow) of a rounded rectangle: the rectangle in `color`, blurred by
// `blurRadius` (as a box shadow's blur radius), drawn centred in this item, which reaches
// `spread` beyond the rectangle on every side for the blur to fade out. Drawn once for each size.
class SoftShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal spread READ spread NOTIFY shapeChanged)
public:
    explicit SoftShadow(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return _color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal blurRadius() const { return _blurRadius; }
    void setBlurRadius(qreal radius);
    [[nodiscard]] qreal radius() const { return _radius; }
    void setRadius(qreal radius);
    // The sigma of the blur (the usual conversion of a blur radius) times three.
    [[nodiscard]] qreal spread() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    [[nodiscard]] qreal sigma() const;

    QColor _color = Qt::black;
    qreal _blurRadius = 0;
    qreal _radius = 0;
    QImage _drawn;
};

} // namespace tervane::app
