/*
 * Checks the reading of HTTP/1 responses: a head is parsed into status, reason and fields, and a
 * body decoder chosen from that head takes the body out of the received bytes. Heads are passed
 * without their closing blank line. The body cases share one parameterized test, whose helper
 * returns nothing as soon as the head, the choice of decoder, a feed or the end of the body fails.
 */
#include "data/checker/http_body_decoder.h"
#include "data/checker/http_response_head.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

TEST(HttpResponseHeadTest, KeepsRepeatedFieldsInOrderAndMatchesNamesWithoutCase)
{
    // The last field holds only spaces. It must come back as an empty second value, not vanish,
    // because an empty Via and a missing one are graded differently by the checker.
    const auto head = parseResponseHead("HTTP/1.1 407 Proxy Authentication Required\r\n"
                                        "Via: 1.1 first\r\n"
                                        "Content-Length: 0\r\n"
                                        "VIA:   ");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 407);
    EXPECT_EQ(head->reason, "Proxy Authentication Required");
    EXPECT_EQ(head->values("via"), (QList<QByteArray>{"1.1 first", ""}));
    EXPECT_TRUE(head->values("x-missing").isEmpty());
    EXPECT_FALSE(head->isSuccess());
}

TEST(HttpResponseHeadTest, RefusesWhatIsNotAnHttp1ResponseHead)
{
    // Each entry is passed as a pointer, so it ends at its first NUL: the last one reaches the
    // parser as the single byte 0x05.
    const char *const heads[] = {
        "",
        "SURELY NOT HTTP",
        "HTTP/2 200 OK",
        "HTTP/1.1 20 OK",
        "HTTP/1.1 200 OK\r\nno colon here",
        "HTTP/1.1 200 OK\r\n: empty name",
        "HTTP/1.1 200 OK\r\nVia: a\r\n folded continuation",
        "HTTP/1.1 200 OK\r\nBad Name: value",
        "\x05\x00",
    };
    for (const char *head : heads) {
        SCOPED_TRACE(head);
        EXPECT_FALSE(parseResponseHead(head));
    }
    // A version of 1.0 and a status line without a reason are both accepted.
    EXPECT_TRUE(parseResponseHead("HTTP/1.0 200"));
}

struct BodyCase {
    const char *name;
    QByteArray head;
    QByteArray wire;
    bool closesAfterwards;
    // Nothing when decoding must fail.
    std::optional<QByteArray> body;
};

class HttpBodyDecoderTest : public ::testing::TestWithParam<BodyCase> {};

// Feeds the wire one byte at a time, so that every framing must survive any split.
std::optional<QByteArray> decodeBytewise(const BodyCase &bodyCase)
{
    const auto head = parseResponseHead(bodyCase.head);
    if (!head)
        return std::nullopt;
    auto decoder = HttpBodyDecoder::forResponse(*head);
    if (!decoder)
        return std::nullopt;
    // Bytes the decoder cannot use yet stay here and are offered again together with the next one.
    QByteArray pending;
    QByteArray body;
    for (const char byte : bodyCase.wire) {
        pending += byte;
        if (!decoder->feed(pending, body))
            return std::nullopt;
    }
    if (bodyCase.closesAfterwards && !decoder->finishAtClose())
        return std::nullopt;
    // Without a close the framing itself must show the end. A 204 is done before any byte is fed,
    // whatever its Content-Length says, and a length of 2 is done after "he" although "llo" is
    // still fed.
    if (!decoder->isDone())
        return std::nullopt;
    return body;
}

TEST_P(HttpBodyDecoderTest, DecodesOrRefuses)
{
    EXPECT_EQ(decodeBytewise(GetParam()), GetParam().body);
}

// Chunk sizes are hexadecimal, so "A" announces the ten bytes of ", world!!!". The extension after
// the semicolon and the trailer must not show up in the body.
INSTANTIATE_TEST_SUITE_P(
    Framings, HttpBodyDecoderTest,
    ::testing::Values(
        BodyCase{"ContentLength", "HTTP/1.1 200 OK\r\nContent-Length: 5", "hello", false, "hello"},
        BodyCase{"ContentLengthIgnoresExtraBytes", "HTTP/1.1 200 OK\r\nContent-Length: 2", "hello", false, "he"},
        BodyCase{"RepeatedEqualLengths", "HTTP/1.1 200 OK\r\nContent-Length: 3, 3", "abc", false, "abc"},
        BodyCase{"ConflictingLengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4", "abcd", false,
                 std::nullopt},
        BodyCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -1", "", false, std::nullopt},
        BodyCase{"LengthCutShort", "HTTP/1.1 200 OK\r\nContent-Length: 9", "abc", true, std::nullopt},
        BodyCase{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked",
                 "5;ext=1\r\nhello\r\nA\r\n, world!!!\r\n0\r\nTrailer: x\r\n\r\n", false, "hello, world!!!"},
        BodyCase{"ChunkedWinsOverLength", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: chunked",
                 "2\r\nok\r\n0\r\n\r\n", false, "ok"},
        BodyCase{"ChunkSizeNotHex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked", "zz\r\nhello\r\n0\r\n\r\n",
                 false, std::nullopt},
        BodyCase{"ChunkLongerThanAnnounced", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked",
                 "2\r\nhello\r\n0\r\n\r\n", false, std::nullopt},
        BodyCase{"ChunkedCutShort", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked", "5\r\nhel", true,
                 std::nullopt},
        BodyCase{"UntilClose", "HTTP/1.1 200 OK", "all of it", true, "all of it"},
        BodyCase{"NoContent", "HTTP/1.1 204 No Content\r\nContent-Length: 10", "", false, ""}),
    [](const ::testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tervane::data
