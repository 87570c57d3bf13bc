#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tervane::app {

// The kinds of image source string that the image loader tells apart, in the order it tests them.
enum class ImageSourceKind {
    svgData,       // "data:image/svg..."
    rasterData,    // any other "data:image..."
    networkSvg,    // http(s) address whose path ends in ".svg" (any case)
    networkRaster, // any other http(s) address
    localPath,     // "/..." : never read
    svgAsset,      // packaged asset ending in "svg"
    rasterAsset,   // any other packaged asset
};

[[nodiscard]] ImageSourceKind classifyImageSource(const QString &source);

// The SVG text of an SVG data URI: the payload after the last comma, base64-decoded when the
// source says ";base64", percent-decoded otherwise. Empty when the payload does not decode.
[[nodiscard]] std::optional<QString> decodeSvgDataUri(const QString &source);

// The bytes of a raster data URI: the payload after the last comma, always base64-decoded.
[[nodiscard]] std::optional<QByteArray> decodeRasterDataUri(const QString &source);

// Strict URI-component decoding: a malformed escape or invalid UTF-8 fails.
[[nodiscard]] std::optional<QString> decodeUriComponent(const QString &text);

// Strict UTF-8 decoding.
[[nodiscard]] std::optional<QString> decodeUtf8(const QByteArray &bytes);

// The resource path of a packaged asset ("assets/icons/close.svg" -> ":/assets/icons/close.svg").
[[nodiscard]] QString assetResourcePath(const QString &assetPath);

} // namespace tervane::app
