#pragma once

#include "app/images/http_get.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

namespace tervane::app {

class NetworkSvgCache;

// One loaded picture, or the reason it cannot be shown (then the view shows its fallback box).
struct LoadedImage {
    QImage image;
    QString error;

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// Turns an image source string (data URI, http(s) address, packaged asset) into a picture.
// SVG is rendered at the requested size so it stays sharp; a tint paints every pixel in one colour
// keeping its alpha. Local paths are never read. Lives on the GUI thread.
class ImageLoader : public QObject {
    Q_OBJECT
public:
    explicit ImageLoader(HttpGet httpGet, QObject *parent = nullptr);

    // requestedSize: the box to fill in device pixels; a zero side takes the other side's scale,
    // an invalid size the picture's own size.
    [[nodiscard]] QCoro::Task<LoadedImage> load(QString source, QSize requestedSize, std::optional<QColor> tint);

    // Renders SVG text; exposed for the tests of sizing.
    [[nodiscard]] static LoadedImage renderSvg(const QByteArray &svg, QSize requestedSize);
    // Source-in blend: each pixel takes the colour, keeping its own alpha.
    [[nodiscard]] static QImage tinted(const QImage &image, const QColor &tint);

    // No side of a decoded picture exceeds this, whatever a file asks for.
    static constexpr int maxSide = 4096;

private:
    QCoro::Task<LoadedImage> _loadNetworkRaster(QString source);

    HttpGet _httpGet;
    NetworkSvgCache *_svgCache;
};

} // namespace tervane::app
