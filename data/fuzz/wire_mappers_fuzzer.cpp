// Feeds arbitrary JSON to every wire-model reader and mapper of the web-API areas. A reader may
// refuse its input with WireFormatError; any other exception, a crash or a hang is a fault.
#include "data/directory/directory_mappers.h"
#include "data/network/wire_json.h"
#include "data/orders/order_data_mapper.h"
#include "data/proxy/json_to_bool.h"
#include "data/proxy/proxy_mappers.h"
#include "data/settings/settings_mappers.h"
#include "data/settings/wire_fields.h"
#include "data/tickets/tickets_mappers.h"
#include "shared/logging/log.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace tervane::data;
using tervane::shared::Json;

namespace {

// Runs one step and swallows a WireFormatError alone. Another exception passes through to the
// fuzzer's entry point and ends the process, which is how libFuzzer notices the fault.
template<typename Step>
void attempt(Step &&step)
{
    try {
        step();
    } catch (const WireFormatError &) {
        // A refused answer: what the data sources report as an error of kind unknown.
    }
}

// Each object of a list (or the value itself), read as one wire model and mapped.
template<typename Read>
void forEachObject(const Json &value, Read read)
{
    // Elements are attempted one by one, so a refused element does not keep the ones after it from
    // being read. An empty list reads nothing.
    if (value.is_array()) {
        for (const auto &element : value)
            attempt([&] { read(element); });
    } else {
        attempt([&] { read(value); });
    }
}

// Gives the same value to all the readers whatever its shape. An input that suits one of them
// drives the refusal paths of the others, so no selector byte is needed in the corpus.
void readEverything(const Json &value)
{
    // A proxy that could be read is also written back, read again and compared, to run toJson and
    // the comparison on unusual values. The outcome is discarded: the step looks for exceptions
    // and crashes, not for equality.
    forEachObject(value, [](const Json &json) {
        const ProxyData proxy = ProxyData::fromJson(json);
        static_cast<void>(ProxyData::fromJson(proxy.toJson()) == proxy);
        static_cast<void>(ProxyDataMapper::toModel(proxy).toString());
    });
    forEachObject(value, [](const Json &json) { static_cast<void>(MtProxyDataMapper::toModel(MtProxyData::fromJson(json))); });
    forEachObject(value, [](const Json &json) {
        static_cast<void>(publicIpInfoFromData(PublicIpInfoData::fromJson(json)));
    });
    forEachObject(value, [](const Json &json) { static_cast<void>(OrderDataMapper::toModel(OrderData::fromJson(json))); });
    forEachObject(value, [](const Json &json) { static_cast<void>(CountryDataMapper::toModel(CountryData::fromJson(json))); });
    forEachObject(value, [](const Json &json) { static_cast<void>(ContentDataMapper::toModel(ContentData::fromJson(json))); });
    forEachObject(value, [](const Json &json) { static_cast<void>(TicketDataMapper::toModel(TicketData::fromJson(json))); });
    forEachObject(value, [](const Json &json) {
        const MessageData message = MessageData::fromJson(json);
        static_cast<void>(MessageDataMapper::toModel(message));
        static_cast<void>(MessageData::fromJson(message.toJson()) == message);
    });
    forEachObject(value, [](const Json &json) { static_cast<void>(UserDataMapper::toModel(UserData::fromJson(json))); });
    forEachObject(value, [](const Json &json) {
        static_cast<void>(SettingsDataMapper::toModel(SettingsData::fromJson(json)));
    });
    forEachObject(value, [](const Json &json) { static_cast<void>(TagsDataMapper::toModel(TagsData::fromJson(json))); });
    forEachObject(value, [](const Json &json) {
        static_cast<void>(AccessIpDataMapper::toModel(AccessIpData::fromJson(json)));
    });
    forEachObject(value, [](const Json &json) { static_cast<void>(FAQDataMapper::toModel(FAQData::fromJson(json))); });

    // These readers expect a whole answer with its outer keys, so they get the value undivided.
    // Each has its own attempt, since one refusal would otherwise skip the rest.
    attempt([&] { static_cast<void>(faqEntriesFromAnswer(value)); });
    attempt([&] { static_cast<void>(countriesFromAnswer(value)); });
    attempt([&] { static_cast<void>(proxyCountFromAnswer(value)); });
    attempt([&] { static_cast<void>(proxyIdsFromAnswer(value)); });
    attempt([&] { static_cast<void>(proxyIpsFromAnswer(value)); });
    attempt([&] { static_cast<void>(todaysTrafficFromAnswer(value)); });
    // The last three calls stand outside attempt: they have to cope with any JSON value, and even
    // a WireFormatError from them would count as a fault.
    static_cast<void>(jsonToBool(value));
    static_cast<void>(pageIsFull(value, 100, 100));
    static_cast<void>(queryInteger(value, "limit"));
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Unknown tag colours are logged; the console would drown the fuzzer's own output.
    tervane::shared::Log::logger().setConsoleOutput(false);
    return 0;
}

// Called by libFuzzer for each input. Bytes that are not JSON come back as a discarded value and
// are skipped, so the mappers see parsed values only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const Json value = tervane::shared::parseJson(bytes);
    if (!value.is_discarded())
        readEverything(value);
    return 0;
}
