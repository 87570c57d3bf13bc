/*
 * Takes an HTTP response body out of the received bytes piece by piece. forResponse picks the
 * framing from the status and headers, feed then moves body bytes from the input to the output,
 * and finishAtClose judges whether a closed connection ended the body or cut it. Unfinished lines
 * stay in the input, so the caller must append new bytes to that same buffer.
 */
#include "data/checker/http_body_decoder.h"

#include <algorithm>

namespace tervane::data {

namespace {

// A chunk-size line or a trailer field longer than this is not HTTP.
constexpr qsizetype maxLineBytes = 8 * 1024;

ProbeError malformed(const QString &what)
{
    return ProbeError{ProbeError::Kind::protocol, QStringLiteral("Malformed response body: ") + what};
}

} // namespace

// A body of length 0 is complete at once, as no further bytes need to arrive for it.
HttpBodyDecoder::HttpBodyDecoder(Framing framing, qint64 length)
    : _framing(framing), _remaining(length), _done(framing == Framing::none || (framing == Framing::length && length == 0))
{
}

ProbeResult<HttpBodyDecoder> HttpBodyDecoder::forResponse(const HttpResponseHead &head)
{
    // These statuses never carry a body, whatever length their headers announce.
    if ((head.status >= 100 && head.status < 200) || head.status == 204 || head.status == 304)
        return HttpBodyDecoder(Framing::none, 0);
    const QList<QByteArray> encodings = head.values("Transfer-Encoding");
    if (!encodings.isEmpty()) {
        // Only a final "chunked" coding frames the body; anything else runs until the close.
        const QByteArray last = encodings.constLast().split(',').constLast().trimmed().toLower();
        return HttpBodyDecoder(last == "chunked" ? Framing::chunked : Framing::untilClose, 0);
    }
    const QList<QByteArray> lengths = head.values("Content-Length");
    if (lengths.isEmpty())
        return HttpBodyDecoder(Framing::untilClose, 0);
    // -1 means that no length was seen yet. Repeated values must agree: "5, 5" gives 5, "5, 6"
    // fails.
    qint64 length = -1;
    for (const QByteArray &text : lengths) {
        for (const QByteArray &part : text.split(',')) {
            bool ok = false;
            const QByteArray digits = part.trimmed();
            const qint64 value = digits.toLongLong(&ok);
            if (!ok || value < 0 || digits.startsWith('+') || (length >= 0 && value != length))
                return std::unexpected(malformed(QStringLiteral("bad Content-Length")));
            length = value;
        }
    }
    return HttpBodyDecoder(Framing::length, length);
}

ProbeResult<void> HttpBodyDecoder::feed(QByteArray &input, QByteArray &body)
{
    switch (_framing) {
    case Framing::none:
        return {};
    case Framing::untilClose:
        body += std::exchange(input, {});
        return {};
    case Framing::length: {
        // Takes no more than the body's share; bytes beyond it stay in the input.
        const qint64 taken = std::min<qint64>(_remaining, input.size());
        body += input.left(taken);
        input.remove(0, taken);
        _remaining -= taken;
        _done = _remaining == 0;
        return {};
    }
    case Framing::chunked:
        break;
    }
    // For "4\r\nWiki\r\n0\r\n\r\n" the stages are size 4, four data bytes, the empty line after
    // them, size 0, then the empty trailer line that ends the body.
    while (!_done) {
        if (_chunkStage == ChunkStage::data) {
            const qint64 taken = std::min<qint64>(_remaining, input.size());
            body += input.left(taken);
            input.remove(0, taken);
            _remaining -= taken;
            // The input ran out inside a chunk; the stage and the rest count carry over to the
            // next feed.
            if (_remaining > 0)
                return {};
            _chunkStage = ChunkStage::dataEnd;
            continue;
        }
        const qsizetype lineEnd = input.indexOf("\r\n");
        if (lineEnd < 0) {
            // Bounds what is buffered while a line end is awaited.
            if (input.size() > maxLineBytes)
                return std::unexpected(malformed(QStringLiteral("line too long")));
            return {};
        }
        const QByteArray line = input.left(lineEnd);
        input.remove(0, lineEnd + 2);
        switch (_chunkStage) {
        case ChunkStage::size: {
            const QByteArray digits = line.split(';').constFirst().trimmed();
            bool ok = false;
            // The size is hexadecimal and anything after ";" is ignored, so "1A;x=y" means 26
            // bytes.
            _remaining = digits.toLongLong(&ok, 16);
            if (!ok || digits.isEmpty() || _remaining < 0 || digits.startsWith('+') || digits.startsWith('-'))
                return std::unexpected(malformed(QStringLiteral("bad chunk size")));
            _chunkStage = _remaining == 0 ? ChunkStage::trailer : ChunkStage::data;
            break;
        }
        case ChunkStage::dataEnd:
            if (!line.isEmpty())
                return std::unexpected(malformed(QStringLiteral("chunk longer than announced")));
            _chunkStage = ChunkStage::size;
            break;
        case ChunkStage::trailer:
            // Trailer fields are dropped; only an empty line completes the body.
            _done = line.isEmpty();
            break;
        case ChunkStage::data:
            break;
        }
    }
    return {};
}

ProbeResult<void> HttpBodyDecoder::finishAtClose()
{
    if (_framing == Framing::untilClose)
        _done = true;
    // With a length of 10 and 7 bytes received, 3 are still due, so the close is an error.
    if (!_done)
        return std::unexpected(ProbeError{ProbeError::Kind::closed, QStringLiteral("Response body cut short")});
    return {};
}

} // namespace tervane::data
