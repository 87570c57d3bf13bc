#include "qml/controls/inner_shadows.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace tervane::controls {

namespace {

using Sums = std::array<int, 4>;

void add(Sums &sums, QRgb pixel, int sign)
{
    sums[0] += sign * qRed(pixel);
    sums[1] += sign * qGreen(pixel);
    sums[2] += sign * qBlue(pixel);
    sums[3] += sign * qAlpha(pixel);
}

void add(Sums &sums, const Sums &other, int sign)
{
    for (std::size_t c = 0; c < sums.size(); ++c)
        sums[c] += sign * other[c];
}

// One pass: every pixel becomes the sum of the box around it, divided by the box's area.
void boxPass(QImage &image, int radius, std::vector<Sums> &rowSums)
{
    const int width = image.width();
    const int height = image.height();
    const double weight = 1.0 / double((2 * radius + 1) * (2 * radius + 1));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        Sums *out = rowSums.data() + std::size_t(y) * width;
        Sums window{};
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            add(window, line[x], 1);
        for (int x = 0; x < width; ++x) {
            out[x] = window;
            if (x + radius + 1 < width)
                add(window, line[x + radius + 1], 1);
            if (x - radius >= 0)
                add(window, line[x - radius], -1);
        }
    }
    std::vector<Sums> window(std::size_t(width), Sums{});
    for (int y = 0; y <= std::min(radius, height - 1); ++y) {
        for (int x = 0; x < width; ++x)
            add(window[x], rowSums[std::size_t(y) * width + x], 1);
    }
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Sums &sums = window[x];
            line[x] = qRgba(qRound(sums[0] * weight), qRound(sums[1] * weight), qRound(sums[2] * weight),
                            qRound(sums[3] * weight));
            if (y + radius + 1 < height)
                add(window[x], rowSums[std::size_t(y + radius + 1) * width + x], 1);
            if (y - radius >= 0)
                add(window[x], rowSums[std::size_t(y - radius) * width + x], -1);
        }
    }
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

QImage canvasShadowBlur(const QImage &image, int radius)
{
    QImage blurred = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (blurred.isNull() || radius <= 0)
        return blurred;
    std::vector<Sums> rowSums(std::size_t(blurred.width()) * blurred.height());
    for (int pass = 0; pass < 3; ++pass)
        boxPass(blurred, radius, rowSums);
    return blurred;
}

InnerShadows::InnerShadows(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &InnerShadows::shapeChanged, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void InnerShadows::setRadius(qreal radius)
{
    if (qFuzzyCompare(_radius, radius))
        return;
    _radius = radius;
    Q_EMIT shapeChanged();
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
        if (const QVariant blur = fields.value(QStringLiteral("blur")); blur.isValid())
            layer.blur = blur.toReal();
        if (const QVariant offset = fields.value(QStringLiteral("offset")); offset.isValid())
            layer.offset = offset.toPointF();
        layer.spread = fields.value(QStringLiteral("spread")).toReal();
        _parsed.push_back(layer);
    }
    Q_EMIT shapeChanged();
}

void InnerShadows::setCasterColor(const QColor &color)
{
    if (_casterColor == color)
        return;
    _casterColor = color;
    Q_EMIT shapeChanged();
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
    if (!layer.color.isValid() || layer.color.alpha() == 0)
        return;
    const QRectF shape(0, 0, width(), height());
    const qreal grow = layer.blur + layer.spread;
    // The canvas's shadow blur is twice the layer's.
    const qreal blur = 2 * layer.blur;
    QPainterPath ring = roundedRect(shape.adjusted(-grow, -grow, grow, grow), _radius + grow);
    ring.addPath(roundedRect(shape, _radius));
    ring.setFillRule(Qt::OddEvenFill);

    const QRect bounds =
        ring.boundingRect().translated(layer.offset).adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur).toAlignedRect();
    QImage shadow(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(0);
    QPainter shadowPainter(&shadow);
    shadowPainter.setRenderHints(painter.renderHints());
    shadowPainter.translate(layer.offset.x() - bounds.left(), layer.offset.y() - bounds.top());
    shadowPainter.fillPath(ring, _casterColor);
    shadowPainter.end();
    if (blur > 0)
        shadow = canvasShadowBlur(shadow, std::max(1, qRound(blur / 2)));
    shadowPainter.begin(&shadow);
    shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shadowPainter.fillRect(shadow.rect(), layer.color);
    shadowPainter.end();

    painter.save();
    painter.setClipPath(roundedRect(shape, _radius));
    painter.drawImage(bounds.topLeft(), shadow);
    painter.restore();
}

} // namespace tervane::controls
