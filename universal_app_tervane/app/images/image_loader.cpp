/*
 * Loads a picture in steps: the source string is classified, its bytes come from the string
 * itself, the network or a Qt resource, and they are rendered as SVG or decoded as a raster image,
 * with an optional tint last. Network SVG goes through a cache that holds text rather than pixels,
 * so a new size means a new rendering but no new fetch. A failed step gives a LoadedImage with an
 * error text instead of a picture.
 */
#include "app/images/image_loader.h"

#include "app/images/image_source.h"
#include "app/images/network_svg_cache.h"

#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace tervane::app {

namespace {

LoadedImage failure(const QString &reason)
{
    return LoadedImage{QImage(), reason};
}

// The picture's own size scaled so that it covers the requested box with its aspect kept; the
// view then fits it into its box (contain, cover, ...) without blurring.
QSize renderSize(QSizeF natural, QSize requested)
{
    if (natural.isEmpty())
        natural = QSizeF(24, 24);
    QSizeF target = natural;
    const bool hasWidth = requested.width() > 0;
    const bool hasHeight = requested.height() > 0;
    if (hasWidth || hasHeight) {
        const double sx = hasWidth ? requested.width() / natural.width() : 0;
        const double sy = hasHeight ? requested.height() / natural.height() : 0;
        // The larger factor wins so that both sides are covered: 24x12 into 48x48 gives factors 2
        // and 4, hence 96x48. A side that was not requested has factor 0 and never decides.
        const double scale = std::max(sx, sy);
        target = natural * scale;
    }
    // Both sides shrink by the same divisor, which keeps the aspect: 8192x4096 gives a limit of 2
    // and becomes 4096x2048.
    const double limit = std::max(target.width(), target.height()) / ImageLoader::maxSide;
    if (limit > 1)
        target /= limit;
    return QSize(std::max(1, int(std::ceil(target.width()))), std::max(1, int(std::ceil(target.height()))));
}

LoadedImage decodeRaster(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return failure(QStringLiteral("The image data cannot be decoded"));
    if (image.width() > ImageLoader::maxSide || image.height() > ImageLoader::maxSide)
        image = image.scaled(ImageLoader::maxSide, ImageLoader::maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return LoadedImage{image, {}};
}

LoadedImage withTint(LoadedImage loaded, const std::optional<QColor> &tint)
{
    if (loaded.ok() && tint)
        loaded.image = ImageLoader::tinted(loaded.image, *tint);
    return loaded;
}

std::optional<QByteArray> readAsset(const QString &assetPath)
{
    QFile file(assetResourcePath(assetPath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

// The getter is copied into _httpGet before the parameter is moved into the cache, so _httpGet
// must stay declared before _svgCache. The cache is a child of the loader and is deleted with it.
ImageLoader::ImageLoader(HttpGet httpGet, QObject *parent)
    : QObject(parent)
    , _httpGet(httpGet)
    , _svgCache(new NetworkSvgCache(std::move(httpGet), this))
{
}

LoadedImage ImageLoader::renderSvg(const QByteArray &svg, QSize requestedSize)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return failure(QStringLiteral("The SVG cannot be read"));
    QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty())
        natural = renderer.viewBoxF().size();
    QImage image(renderSize(natural, requestedSize), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    // Ending the painter first lets the result share the pixels; copying an image that is still
    // being painted on makes a deep copy.
    painter.end();
    return LoadedImage{image, {}};
}

QImage ImageLoader::tinted(const QImage &image, const QColor &tint)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    // Source-in multiplies the tint by the alpha already in the image: an opaque tint leaves the
    // alpha as it was, a half-transparent one halves it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), tint);
    return result;
}

QCoro::Task<LoadedImage> ImageLoader::load(QString source, QSize requestedSize, std::optional<QColor> tint)
{
    switch (classifyImageSource(source)) {
    case ImageSourceKind::svgData: {
        const auto text = decodeSvgDataUri(source);
        if (!text)
            co_return failure(QStringLiteral("The SVG data cannot be decoded"));
        co_return withTint(renderSvg(text->toUtf8(), requestedSize), tint);
    }
    case ImageSourceKind::rasterData: {
        // Raster data URIs are drawn as they are: no tint.
        const auto bytes = decodeRasterDataUri(source);
        if (!bytes)
            co_return failure(QStringLiteral("The image data cannot be decoded"));
        co_return decodeRaster(*bytes);
    }
    case ImageSourceKind::networkSvg: {
        // The loader may be destroyed while the cache is waiting, so this is checked before going
        // on.
        QPointer<ImageLoader> self(this);
        const auto text = co_await _svgCache->load(source);
        if (!self)
            co_return failure(QStringLiteral("The loader is gone"));
        if (!text)
            co_return failure(QStringLiteral("The SVG image cannot be loaded"));
        co_return withTint(renderSvg(text->toUtf8(), requestedSize), tint);
    }
    case ImageSourceKind::networkRaster: {
        // Unlike SVG, a raster address is fetched anew on each call, and the requested size is not
        // used: the picture keeps its own size up to maxSide.
        auto loaded = co_await _loadNetworkRaster(source);
        co_return withTint(std::move(loaded), tint);
    }
    case ImageSourceKind::localPath:
        co_return failure(QStringLiteral("Local files are not shown"));
    case ImageSourceKind::svgAsset: {
        const auto bytes = readAsset(source);
        if (!bytes)
            co_return failure(QStringLiteral("No such asset"));
        co_return withTint(renderSvg(*bytes, requestedSize), tint);
    }
    case ImageSourceKind::rasterAsset: {
        const auto bytes = readAsset(source);
        if (!bytes)
            co_return failure(QStringLiteral("No such asset"));
        co_return withTint(decodeRaster(*bytes), tint);
    }
    }
    co_return failure(QStringLiteral("Unknown image source"));
}

QCoro::Task<LoadedImage> ImageLoader::_loadNetworkRaster(QString source)
{
    const QUrl url(source);
    if (!url.isValid())
        co_return failure(QStringLiteral("The address cannot be read"));
    const HttpGetResult reply = co_await _httpGet(url);
    // Status 0 means that no HTTP answer came; any other code but 200 fails as well, so the body
    // of an error answer is never decoded.
    if (reply.status != 200)
        co_return failure(QStringLiteral("The image cannot be loaded"));
    co_return decodeRaster(reply.body);
}

} // namespace tervane::app

#include "moc_image_loader.cpp"
