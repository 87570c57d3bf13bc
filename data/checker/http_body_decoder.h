#pragma once

#include "data/checker/http_response_head.h"
#include "data/checker/probe_context.h"

#include <QByteArray>

namespace tervane::data {

// Takes a response body off the wire as it arrives: fixed length, chunked, or until the server
// closes, per the response head.
class HttpBodyDecoder {
public:
    enum class Framing { none, length, chunked, untilClose };

    // The framing the head announces; an unreadable or contradictory Content-Length is an error.
    [[nodiscard]] static ProbeResult<HttpBodyDecoder> forResponse(const HttpResponseHead &head);

    // Consumes what it can from input (chunk framing included) and appends the body bytes to body.
    [[nodiscard]] ProbeResult<void> feed(QByteArray &input, QByteArray &body);
    // The server closed the connection: fine only when the body was complete or runs until close.
    [[nodiscard]] ProbeResult<void> finishAtClose();
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] Framing framing() const { return _framing; }

private:
    enum class ChunkStage { size, data, dataEnd, trailer };

    explicit HttpBodyDecoder(Framing framing, qint64 length);

    Framing _framing;
    qint64 _remaining;
    ChunkStage _chunkStage = ChunkStage::size;
    bool _done;
};

} // namespace tervane::data
