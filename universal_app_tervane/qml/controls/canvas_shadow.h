#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;
class QPainterPath;

namespace tervane::controls {

enum class BlurredChannels { all, alpha };

// The blur a QML canvas gives its shadows: three passes of a box of (2 * radius + 1) pixels
// square, pixels outside the picture counting as transparent, each pass rounded. The same
// result, summed by rows and then by columns, so a pass costs the same at any radius; the
// canvas's own sums every pixel of every box, which held the window for a third of a second on
// the connect button's shadows. A shadow takes only the alpha of its blurred caster: `alpha`
// blurs that channel alone and leaves the others as they were.
[[nodiscard]] QImage canvasShadowBlur(const QImage &image, int radius, BlurredChannels channels = BlurredChannels::all);

// Paints the shadow `shape` casts, moved by `offset`, blurred by `blur` and in `color`, as a
// canvas paints it with that shadow blur; not the shape itself. `caster` is the shape's fill,
// whose alpha the shadow takes.
void paintCanvasShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, qreal blur, const QColor &color,
                       const QColor &caster);

// An item whose picture is shadows a canvas would cast, painted anew when their shape or the
// item's size changes. `casterColor` is the fill of the shapes that cast them. Each property
// has a signal of its own, so that a binding may read one property to set another.
class CanvasShadowItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor casterColor READ casterColor WRITE setCasterColor NOTIFY casterColorChanged)
public:
    explicit CanvasShadowItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor casterColor() const { return _casterColor; }
    void setCasterColor(const QColor &color) { setShape(_casterColor, color, &CanvasShadowItem::casterColorChanged); }

Q_SIGNALS:
    void casterColorChanged();

protected:
    // Stores a property of the shadows, paints anew and emits the property's `changed` signal.
    template<typename T, typename Owner>
    void setShape(T &field, const T &value, void (Owner::*changed)())
    {
        if (field == value)
            return;
        field = value;
        update();
        Q_EMIT(static_cast<Owner *>(this)->*changed)();
    }

private:
    QColor _casterColor = Qt::black;
};

} // namespace tervane::controls
