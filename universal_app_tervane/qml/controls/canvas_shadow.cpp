/*
 * Draws blurred shadows in software by rasterising a shape, blurring its alpha and tinting the
 * result. paintCanvasShadow renders the caster into an off-screen image, hands it to
 * canvasShadowBlur and then replaces the colour through the blurred alpha before drawing it. The
 * blur runs boxPass three times per channel over one shared buffer of row sums. CanvasShadowItem
 * ties repainting to the item's size.
 */
#include "qml/controls/canvas_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace tervane::controls {

namespace {

// One pass over one channel of the picture (the byte at `channel` in each 4-byte pixel): every
// value becomes the sum of the box around it, divided by the box's area. Sums run by rows into
// `rowSums`, then down the columns.
void boxPass(QImage &image, int channel, int radius, std::vector<int> &rowSums)
{
    const int width = image.width();
    const int height = image.height();
    // With radius 1 the box has 9 pixels, so a lone value of 255 becomes 28 in each of the 3 by 3
    // pixels around it. Near an edge the divisor stays the same, which is what makes outside
    // pixels count as transparent.
    const double weight = 1.0 / double((2 * radius + 1) * (2 * radius + 1));
    for (int y = 0; y < height; ++y) {
        const uchar *line = image.constScanLine(y) + channel;
        int *out = rowSums.data() + std::size_t(y) * width;
        int window = 0;
        // The window starts as the sum for x = 0: columns 0 to radius, cut at the picture's width.
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            window += line[4 * x];
        for (int x = 0; x < width; ++x) {
            out[x] = window;
            // Slides the window one pixel on for the next x: the column entering on the right is
            // added, the one leaving on the left dropped, each only if it lies inside the picture.
            if (x + radius + 1 < width)
                window += line[4 * (x + radius + 1)];
            if (x - radius >= 0)
                window -= line[4 * (x - radius)];
        }
    }
    // One running sum per column, so the vertical pass also walks memory row by row.
    std::vector<int> window(std::size_t(width), 0);
    for (int y = 0; y <= std::min(radius, height - 1); ++y) {
        for (int x = 0; x < width; ++x)
            window[x] += rowSums[std::size_t(y) * width + x];
    }
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y) + channel;
        for (int x = 0; x < width; ++x) {
            // Overwriting in place is possible because every row sum was taken before the first
            // write.
            line[4 * x] = uchar(qRound(window[x] * weight));
            if (y + radius + 1 < height)
                window[x] += rowSums[std::size_t(y + radius + 1) * width + x];
            if (y - radius >= 0)
                window[x] -= rowSums[std::size_t(y - radius) * width + x];
        }
    }
}

// Where a pixel's alpha lies among its four bytes in memory.
constexpr int alphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

} // namespace

QImage canvasShadowBlur(const QImage &image, int radius, BlurredChannels channels)
{
    // The result may share its pixels with the input when the format already matches; the first
    // scanLine call in boxPass detaches it, so the caller's picture stays unchanged.
    QImage blurred = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (blurred.isNull() || radius <= 0)
        return blurred;
    std::vector<int> rowSums(std::size_t(blurred.width()) * blurred.height());
    for (int channel = 0; channel < 4; ++channel) {
        if (channels == BlurredChannels::alpha && channel != alphaByte)
            continue;
        for (int pass = 0; pass < 3; ++pass)
            boxPass(blurred, channel, radius, rowSums);
    }
    return blurred;
}

void paintCanvasShadow(QPainter &painter, const QPainterPath &shape, QPointF offset, qreal blur, const QColor &color,
                       const QColor &caster)
{
    if (!color.isValid() || color.alpha() == 0)
        return;
    // The margin leaves room for the blur to spread. At blur 10 the radius is 5, three passes
    // reach 15 pixels, and the margin is 20.
    const QRect bounds =
        shape.boundingRect().translated(offset).adjusted(-2 * blur, -2 * blur, 2 * blur, 2 * blur).toAlignedRect();
    QImage shadow(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(0);
    QPainter shadowPainter(&shadow);
    shadowPainter.setRenderHints(painter.renderHints());
    // Maps the shape into the image, whose origin is the whole-pixel corner of bounds; a
    // fractional offset therefore still shows in the antialiasing.
    shadowPainter.translate(offset.x() - bounds.left(), offset.y() - bounds.top());
    shadowPainter.fillPath(shape, caster);
    // The painter must let go of the image before it is read and replaced, then begin again on the
    // blurred one.
    shadowPainter.end();
    if (blur > 0)
        shadow = canvasShadowBlur(shadow, std::max(1, qRound(blur / 2)), BlurredChannels::alpha);
    shadowPainter.begin(&shadow);
    // SourceIn keeps just the destination's alpha and multiplies it with the colour's: half-opaque
    // blur under a half-opaque colour gives about a quarter. The caster's unblurred colour bytes
    // are thus discarded, which is why blurring alpha alone is enough.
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
