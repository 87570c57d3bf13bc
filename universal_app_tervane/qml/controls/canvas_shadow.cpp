#include "qml/controls/canvas_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <vector>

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

void paintCanvasShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, qreal blur, const QColor &color,
                       const QColor &caster)
{
    if (!color.isValid() || color.alpha() == 0)
        return;
    const QRect bounds =
        shape.boundingRect().translated(offset).adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur).toAlignedRect();
    QImage shadow(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(0);
    QPainter shadowPainter(&shadow);
    shadowPainter.setRenderHints(painter.renderHints());
    shadowPainter.translate(offset.x() - bounds.left(), offset.y() - bounds.top());
    shadowPainter.fillPath(shape, caster);
    shadowPainter.end();
    if (blur > 0)
        shadow = canvasShadowBlur(shadow, std::max(1, qRound(blur / 2)));
    shadowPainter.begin(&shadow);
    shadowPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shadowPainter.fillRect(shadow.rect(), color);
    shadowPainter.end();
    painter.drawImage(bounds.topLeft(), shadow);
}

CanvasShadowItem::CanvasShadowItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

} // namespace tervane::controls
