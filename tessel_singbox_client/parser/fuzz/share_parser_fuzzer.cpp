// libFuzzer entry over the share-link import: any input either imports or is refused with
// ShareParseException; nothing else may escape, crash or trip a sanitizer. The input also serves
// as a user name and password that must survive a link written the way the client writes them.
#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/share_parser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tessel::singbox;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ShareParseResult result = ShareParser::parse(text);
        // Whatever is imported must serialise to JSON that reads back.
        const std::string dumped = result.config.dump(2, ' ', false, Json::error_handler_t::replace);
        if (Json::parse(dumped, nullptr, false).is_discarded())
            std::abort();
    } catch (const ShareParseException &) {
    }
    // The helpers that error texts and the builder use on raw links never fail.
    (void)maskShareLink(text);
    (void)shareFragmentStart(text);

    // Any user name and password, written as the client writes its own links, read back unchanged.
    qsizetype half = text.size() / 2;
    if (half > 0 && half < text.size() && text[half].isLowSurrogate())
        --half; // a surrogate pair is one character
    const QString user = text.first(half);
    const QString password = text.sliced(half);
    for (const QString &host : {QStringLiteral("h.example:1080"), QStringLiteral("[2001:db8::1]:8080")}) {
        const QString link = QStringLiteral("socks5://") + encodeComponent(user) + QLatin1Char(':')
                             + encodeComponent(password) + QLatin1Char('@') + host + QStringLiteral("#socks-1");
        const ShareUri uri = parseShareUri(link);
        if (uri.user() != user || uri.password() != password || uri.name != u"socks-1")
            std::abort();
    }
    return 0;
}
