// libFuzzer entry over the share-link import: any input either imports or is refused with
// ShareParseException; nothing else may escape, crash or trip a sanitizer.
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
    return 0;
}
