#pragma once

#include "qml/controls/canvas_shadow.h"

#include <QColor>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tervane::controls {

// Soft shadows inside the edge of a rounded rectangle, each stronger on the side away from its
// offset: the picture a canvas paints when it casts, from a ring around the shape, a shadow
// moved by `offset` and blurred by twice `blur`, clipped to the shape. `layers` holds one
// { color, blur, offset, spread } per shadow, painted in order.
// The base is named in full: the QML type registrar of Qt 6.4 finds a base only by its full name.
class InnerShadows : public tervane::controls::CanvasShadowItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QVariantList layers READ layers WRITE setLayers NOTIFY layersChanged)
public:
    explicit InnerShadows(QQuickItem *parent = nullptr);

    [[nodiscard]] qreal radius() const { return _radius; }
    void setRadius(qreal radius) { setShape(_radius, radius, &InnerShadows::radiusChanged); }
    [[nodiscard]] QVariantList layers() const { return _layers; }
    void setLayers(const QVariantList &layers);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void radiusChanged();
    void layersChanged();

private:
    struct Layer {
        QColor color;
        qreal blur = 4;
        QPointF offset{0, 4};
        qreal spread = 0;
    };

    void paintLayer(QPainter &painter, const Layer &layer) const;

    qreal _radius = 0;
    QVariantList _layers;
    std::vector<Layer> _parsed;
};

} // namespace tervane::controls
