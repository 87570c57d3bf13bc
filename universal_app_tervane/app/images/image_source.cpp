/*
 * Tells image source strings apart by prefix and suffix, and turns the payload of data URIs into
 * text or bytes. SVG payloads pass through base64 or percent decoding, and both ways end in the
 * same strict UTF-8 check, while raster payloads stay bytes. No state is kept, and input that does
 * not decode gives an empty optional rather than partial data.
 */
#include "app/images/image_source.h"

#include <QStringDecoder>
#include <QUrl>

namespace tervane::app {

namespace {

QString payloadAfterLastComma(const QString &source)
{
    // Without a comma lastIndexOf() gives -1, so the whole string is the payload.
    return source.mid(source.lastIndexOf(u',') + 1);
}

std::optional<QByteArray> strictBase64(const QString &text)
{
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

ImageSourceKind classifyImageSource(const QString &source)
{
    if (source.startsWith(u"data:image/svg"))
        return ImageSourceKind::svgData;
    if (source.startsWith(u"data:image"))
        return ImageSourceKind::rasterData;
    if (source.startsWith(u"http://") || source.startsWith(u"https://")) {
        const QUrl url(source, QUrl::StrictMode);
        // Only the path is tested, so a query does not hide the ending: an address ending in
        // "a.svg?v=2" still counts as SVG.
        if (url.isValid() && url.path().toLower().endsWith(u".svg"))
            return ImageSourceKind::networkSvg;
        return ImageSourceKind::networkRaster;
    }
    if (source.startsWith(u'/'))
        return ImageSourceKind::localPath;
    if (source.endsWith(u"svg"))
        return ImageSourceKind::svgAsset;
    return ImageSourceKind::rasterAsset;
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Escapes are gathered as bytes and decoded together at the end, because one character may span
// several: "%C3%A9" holds the two bytes of a single é.
std::optional<QString> decodeUriComponent(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'%') {
            // Literal runs are converted whole so that surrogate pairs stay together.
            qsizetype end = text.indexOf(u'%', i);
            if (end < 0)
                end = text.size();
            bytes.append(QStringView(text).mid(i, end - i).toUtf8());
            i = end - 1;
            continue;
        }
        // Two digits must follow: in "%4" the index 0 + 2 reaches the length 2, and the text is
        // refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text.at(i + 1));
        const int low = hexValue(text.at(i + 2));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    return decodeUtf8(bytes);
}

std::optional<QString> decodeSvgDataUri(const QString &source)
{
    const QString payload = payloadAfterLastComma(source);
    if (source.contains(u";base64")) {
        const auto bytes = strictBase64(payload);
        if (!bytes)
            return std::nullopt;
        return decodeUtf8(*bytes);
    }
    return decodeUriComponent(payload);
}

std::optional<QByteArray> decodeRasterDataUri(const QString &source)
{
    return strictBase64(payloadAfterLastComma(source));
}

QString assetResourcePath(const QString &assetPath)
{
    return QStringLiteral(":/") + assetPath;
}

} // namespace tervane::app
