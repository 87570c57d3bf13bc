/*
 * Checks the step from the server's JSON to domain models without a network or a server. JSON
 * first becomes a data object, which refuses values of the wrong type with WireFormatError, and a
 * mapper then turns that object into a domain model, filling defaults for what is absent or
 * unknown. The tests pin down where that line between refusing and defaulting runs, and cover the
 * smaller readers for counts, ids, addresses, traffic, stored protocol labels and public address
 * data. Most are tables of cases whose failure messages name the case.
 */
#include "data/network/wire_json.h"
#include "data/proxy/json_to_bool.h"
#include "data/proxy/proxy_mappers.h"
#include "data/settings/settings_mappers.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using shared::Json;
using shared::TypeProxyEnum;

// Runs both steps at once. A wrong type throws in fromJson, before the mapper sees anything; the
// mapper's part is to supply defaults.
domain::ProxyModel mapProxy(const Json &json)
{
    return ProxyDataMapper::toModel(ProxyData::fromJson(json));
}

// An unreadable value gives nullopt, which is distinct from false, so the caller can choose its
// own default. Numbers count as true when they are not zero, hence -3 is true and 0.0 is false.
// Text is trimmed and compared without regard to case, so " TRUE " is true, but "yes" is not among
// the accepted words.
TEST(JsonToBool, ReadsEveryFormTheServerSends)
{
    const struct {
        Json value;
        std::optional<bool> expected;
    } cases[] = {
        {nullptr, std::nullopt},       {true, true},
        {false, false},                {1, true},
        {0, false},                    {-3, true},
        {0.0, false},                  {"1", true},
        {"0", false},                  {" TRUE ", true},
        {"False", false},              {"yes", std::nullopt},
        {"", std::nullopt},            {Json::array({1}), std::nullopt},
        {Json::object(), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jsonToBool(c.value), c.expected) << c.value.dump();
}

// Every key is given a value so that a field left out of the mapping, or mapped to a neighbour,
// breaks the equality. Codes become enum values here: ip_type 2 is shared and ip_version 6 is six.
// The flags come in two forms, "1" and 0. typeProtocol stays none because it is a choice kept on
// the device, not part of the answer.
TEST(ProxyDataMapper, MapsEveryFieldOfAFullProxy)
{
    const Json json = Json::parse(R"({
        "id": 31, "ip": "198.51.100.11", "internal_ip": "10.0.0.2", "country_id": "de", "ip_type": 2,
        "ip_version": 6, "port_http": 3128, "port_socks5": 1080, "username": "u", "password": "p",
        "order_id": 77, "city": "Berlin", "auto_renewal": 30, "date_start": "2025-11-24T09:15:13.676Z",
        "date_end": "2025-12-24T09:15:13.676Z", "suspended_till": "2025-12-01T00:00:00.000Z",
        "tags": [{"id": 5, "value": "Work", "color": "red"}],
        "access_ips": [{"id": 9, "value": "11.11.33.*", "name": "office"}],
        "comment": "note", "vless_enabled": "1", "shadowsocks_enabled": 0})");
    const domain::ProxyModel expected{
        .id = 31,
        .ip = "198.51.100.11",
        .internalIp = "10.0.0.2",
        .countryId = "de",
        .ipType = shared::IpType::shared,
        .ipVersion = shared::IpVersion::six,
        .portHttp = 3128,
        .portSocks5 = 1080,
        .username = "u",
        .password = "p",
        .vlessEnabled = true,
        .shadowsocksEnabled = false,
        .orderId = 77,
        .city = "Berlin",
        .autoRenewal = 30,
        .dateStart = "2025-11-24T09:15:13.676Z",
        .dateEnd = "2025-12-24T09:15:13.676Z",
        .suspendedTill = "2025-12-01T00:00:00.000Z",
        .tags = {{.id = 5, .value = "Work", .color = shared::TagsColor::red}},
        .accessIps = {{.id = 9, .name = "office", .value = "11.11.33.*"}},
        .typeProtocol = TypeProxyEnum::none,
        .comment = "note",
    };
    EXPECT_EQ(mapProxy(json), expected);
}

// Absent, null and unknown values must not cost the user the whole proxy, so each falls back to a
// default. An unknown ip_type becomes dedicated, an unknown ip_version becomes four, and a flag
// that cannot be read is off.
TEST(ProxyDataMapper, FillsDefaultsForMissingAndOddValues)
{
    // The row with ip_type 4294967298 guards against narrowing: the number is 2^32 + 2, so cutting
    // it to 32 bits would leave 2 and turn the proxy into a shared one. The code has to be
    // compared at full width, which makes it unknown and gives dedicated.
    const struct {
        const char *name;
        const char *json;
        // A predicate rather than a whole expected model, so that a row states just the field it
        // is about.
        std::function<bool(const domain::ProxyModel &)> check;
    } cases[] = {
        {"no object at all is the empty proxy", nullptr,
         [](const domain::ProxyModel &p) { return p == domain::ProxyModel{}; }},
        {"an empty object is the empty proxy", "{}", [](const domain::ProxyModel &p) { return p == domain::ProxyModel{}; }},
        {"unknown address kind", R"({"ip_type": 3})",
         [](const domain::ProxyModel &p) { return p.ipType == shared::IpType::dedicated; }},
        {"unknown family", R"({"ip_version": 5})",
         [](const domain::ProxyModel &p) { return p.ipVersion == shared::IpVersion::four; }},
        {"a code beyond the integer range", R"({"ip_type": 4294967298})",
         [](const domain::ProxyModel &p) { return p.ipType == shared::IpType::dedicated; }},
        {"ports keep their integer part", R"({"port_http": 8080.9})",
         [](const domain::ProxyModel &p) { return p.portHttp == 8080; }},
        {"null texts read as empty", R"({"suspended_till": null, "city": null})",
         [](const domain::ProxyModel &p) { return p.suspendedTill.isEmpty() && p.city.isEmpty(); }},
        {"null lists read as empty", R"({"tags": null, "access_ips": null})",
         [](const domain::ProxyModel &p) { return p.tags.isEmpty() && p.accessIps.isEmpty(); }},
        {"a flag in capitals with blanks", R"({"vless_enabled": " TRUE "})",
         [](const domain::ProxyModel &p) { return p.vlessEnabled; }},
        {"a flag the client cannot read is off", R"({"shadowsocks_enabled": "yes"})",
         [](const domain::ProxyModel &p) { return !p.shadowsocksEnabled; }},
        {"a flag of another type is off", R"({"vless_enabled": [true]})",
         [](const domain::ProxyModel &p) { return !p.vlessEnabled; }},
        {"a tag without colour takes the default colour", R"({"tags": [{"id": 1, "value": "x"}]})",
         [](const domain::ProxyModel &p) { return p.tags.at(0).color == TagsDataMapper::fallbackColor; }},
        {"an unknown tag colour takes the default colour", R"({"tags": [{"id": 1, "value": "x", "color": "purple"}]})",
         [](const domain::ProxyModel &p) {
             // Size and id are checked as well, because dropping the tag or resetting it would
             // also be a way to get rid of the unknown colour.
             return p.tags.size() == 1 && p.tags.at(0).color == TagsDataMapper::fallbackColor && p.tags.at(0).id == 1;
         }},
    };
    for (const auto &c : cases) {
        // A null pointer stands for no object at all and goes to the mapper as nullopt, since
        // there is no text to parse.
        const domain::ProxyModel model
            = c.json ? mapProxy(Json::parse(c.json)) : ProxyDataMapper::toModel(std::nullopt);
        EXPECT_TRUE(c.check(model)) << c.name << ": " << model.toString().toStdString();
    }
}

// The counterpart to the defaults above: a value that is present but has the wrong type throws.
// The text "31" is not converted to an id, although flags do accept text. 1e300 is a number but
// lies far outside the 64-bit range. One bad element or nested field is enough to refuse the whole
// object, as [1, 2] in tags shows.
TEST(ProxyDataMapper, RefusesValuesOfTheWrongType)
{
    const char *cases[] = {
        R"({"id": "31"})",
        R"({"ip": 198})",
        R"({"port_http": true})",
        R"({"tags": {"id": 1}})",
        R"({"tags": [1, 2]})",
        R"({"tags": [{"id": 1, "color": 3}]})",
        R"({"access_ips": [{"value": ["a"]}]})",
        R"({"id": 1e300})",
        R"([1, 2])",
        R"("text")",
    };
    for (const char *json : cases)
        EXPECT_THROW(static_cast<void>(ProxyData::fromJson(Json::parse(json))), WireFormatError) << json;
}

// The flag given as the text "true" is stored as a boolean, so toJson writes true and not the
// original text. Reading that output again must still give an equal object, which is why the round
// trip compares data objects and not JSON.
TEST(ProxyData, IsAValueThatRendersBackAndHidesThePassword)
{
    const Json json = Json::parse(R"({"id": 7, "ip": "1.2.3.4", "password": "s3cret", "tags": [{"id": 1, "value": "a",
        "color": "blue"}], "vless_enabled": "true"})");
    const ProxyData data = ProxyData::fromJson(json);
    EXPECT_EQ(ProxyData::fromJson(data.toJson()), data);
    // Equal objects must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(ProxyData::fromJson(data.toJson())), qHash(data));
    // Different objects may share a hash in principle; this line is here to catch a hash that
    // ignores the fields.
    EXPECT_NE(qHash(data), qHash(ProxyData{}));
    EXPECT_EQ(data.toJson()["vless_enabled"], true);
    const QString text = data.toString();
    EXPECT_TRUE(text.startsWith("ProxyData(id: 7, ip: 1.2.3.4")) << text.toStdString();
    EXPECT_FALSE(text.contains("s3cret"));

    // Changes one colour deep inside a copy, from blue to red. The comparison must reach into the
    // tags, and the original must keep its own value.
    ProxyData other = data;
    other.tags->first().color = "red";
    EXPECT_NE(other, data);
}

// MT proxies use start_date and end_date where ordinary proxies use date_start and date_end. The
// extra date_end in the input would show up in endDate if the two sets of keys were mixed up.
TEST(MtProxyDataMapper, ReadsItsOwnDateKeysAndHidesTheSecret)
{
    const MtProxyData data = MtProxyData::fromJson(Json::parse(R"({"id": 301, "ip": "198.51.100.31", "port": 443,
        "secret": "ee0011", "url": "tg://proxy?secret=ee0011", "country_id": "fi", "order_id": 6001,
        "auto_renewal": 1, "start_date": "2025-11-01", "end_date": "2025-12-01", "date_end": "ignored",
        "tags": [{"id": 2, "value": "Chat", "color": "green"}]})"));
    const domain::MtProxyModel model = MtProxyDataMapper::toModel(data);
    EXPECT_EQ(model.startDate, "2025-11-01");
    EXPECT_EQ(model.endDate, "2025-12-01");
    EXPECT_EQ(model.port, 443);
    EXPECT_EQ(model.tags.at(0).color, shared::TagsColor::green);
    // The secret occurs twice in the input, on its own and inside the url, so both have to be kept
    // out of the text form.
    EXPECT_FALSE(data.toString().contains("ee0011"));
    EXPECT_EQ(MtProxyDataMapper::toModel(std::nullopt), domain::MtProxyModel{});
}

// Counts are stricter than ids: 12.0 is accepted as 12 but 1.5 is refused, whereas the id 9.7 is
// cut to 9. Traffic arrives as an object whose keys are ids in text form, because JSON has no
// other kind of key, and a key must be decimal to its end, so "12a" is refused and not read as 12.
TEST(ProxyAnswerReaders, ReadCountsIdsAddressesAndTraffic)
{
    EXPECT_EQ(proxyCountFromAnswer(Json::parse(R"({"count": 12})")), 12);
    EXPECT_EQ(proxyCountFromAnswer(Json::parse(R"({"count": 12.0})")), 12);
    EXPECT_EQ(proxyIdsFromAnswer(Json::parse("[5, 9.7, 11]")), (QList<qint64>{5, 9, 11}));
    EXPECT_EQ(proxyIpsFromAnswer(Json::parse(R"(["1.2.3.4", "::1"])")), (QList<QString>{"1.2.3.4", "::1"}));
    EXPECT_EQ(todaysTrafficFromAnswer(Json::parse(R"({"12": 1048576.0, "15": 0})")),
              (QMap<qint64, qint64>{{12, 1048576}, {15, 0}}));

    // Each call sits in a lambda so that it runs inside EXPECT_THROW, not while the table is being
    // built.
    const struct {
        std::function<void()> read;
        const char *name;
    } failures[] = {
        {[] { static_cast<void>(proxyCountFromAnswer(Json::parse(R"({"count": "12"})"))); }, "count as text"},
        {[] { static_cast<void>(proxyCountFromAnswer(Json::parse(R"({"count": 1.5})"))); }, "fractional count"},
        {[] { static_cast<void>(proxyCountFromAnswer(Json::parse("{}"))); }, "no count"},
        {[] { static_cast<void>(proxyCountFromAnswer(Json::parse("[12]"))); }, "count in a list"},
        {[] { static_cast<void>(proxyIdsFromAnswer(Json::parse(R"(["5"])"))); }, "id as text"},
        {[] { static_cast<void>(proxyIdsFromAnswer(Json::parse(R"({"ids": [5]})"))); }, "ids in an object"},
        {[] { static_cast<void>(proxyIpsFromAnswer(Json::parse("[1234]"))); }, "address as a number"},
        {[] { static_cast<void>(todaysTrafficFromAnswer(Json::parse(R"({"x": 1})"))); }, "key not decimal"},
        {[] { static_cast<void>(todaysTrafficFromAnswer(Json::parse(R"({"12a": 1})"))); }, "key with a suffix"},
        {[] { static_cast<void>(todaysTrafficFromAnswer(Json::parse(R"({"12": "1"})"))); }, "bytes as text"},
        {[] { static_cast<void>(todaysTrafficFromAnswer(Json::parse("[1]"))); }, "traffic as a list"},
    };
    for (const auto &f : failures)
        EXPECT_THROW(f.read(), WireFormatError) << f.name;
}

// Labels match exactly, including case: "VLESS" gives vless, while "vless" and "SOCKS" are unknown
// and fall back to http. "Not selected" gives none. A choice goes to the first proxy with its id,
// so of the two proxies numbered 12 the last stays none, and a choice for 99 finds no proxy and
// changes nothing.
TEST(ApplyProtocolChoices, PutsStoredLabelsOnTheFirstMatchingProxy)
{
    // Builds a fresh list for each case, since applyProtocolChoices changes its argument in place
    // and one case would otherwise leak into the next.
    const auto page = [] {
        return QList<domain::ProxyModel>{{.id = 12}, {.id = 13}, {.id = 12}};
    };
    const struct {
        QList<ProxyProtocolChoice> choices;
        QList<TypeProxyEnum> expected;
    } cases[] = {
        {{{12, "VLESS"}}, {TypeProxyEnum::vless, TypeProxyEnum::none, TypeProxyEnum::none}},
        {{{12, "vless"}}, {TypeProxyEnum::http, TypeProxyEnum::none, TypeProxyEnum::none}},
        {{{12, "SOCKS"}}, {TypeProxyEnum::http, TypeProxyEnum::none, TypeProxyEnum::none}},
        {{{12, "Not selected"}}, {TypeProxyEnum::none, TypeProxyEnum::none, TypeProxyEnum::none}},
        {{{13, "SOCKS5"}, {12, "Shadowsocks"}}, {TypeProxyEnum::shadowsocks, TypeProxyEnum::socks, TypeProxyEnum::none}},
        {{{99, "HTTP"}}, {TypeProxyEnum::none, TypeProxyEnum::none, TypeProxyEnum::none}},
        {{}, {TypeProxyEnum::none, TypeProxyEnum::none, TypeProxyEnum::none}},
    };
    for (const auto &c : cases) {
        auto proxies = page();
        applyProtocolChoices(proxies, c.choices);
        QList<TypeProxyEnum> protocols;
        for (const auto &proxy : proxies)
            protocols << proxy.typeProtocol;
        // first() may not be called on an empty list, so the case without choices needs its own
        // message.
        EXPECT_EQ(protocols, c.expected) << (c.choices.isEmpty() ? "no choices" : c.choices.first().type.toStdString());
    }
}

// The address must parse as IPv4 or IPv6, which rules out a host name and an octet of 999. The
// country must be two ASCII letters, so "ÄÖ" fails although it has two characters. Only the
// country changes on success: it is lower-cased, and the address text is kept.
TEST(PublicIpInfo, AcceptsOnlyAnAddressAndATwoLetterCountry)
{
    const struct {
        PublicIpInfoData data;
        std::optional<domain::PublicIpInfoModel> expected;
    } cases[] = {
        {{"203.0.113.9", "DE"}, domain::PublicIpInfoModel{"203.0.113.9", "de"}},
        {{"2001:db8::7", "nL"}, domain::PublicIpInfoModel{"2001:db8::7", "nl"}},
        {{"203.0.113.9", "DEU"}, std::nullopt},
        {{"203.0.113.9", ""}, std::nullopt},
        {{"203.0.113.9", "D1"}, std::nullopt},
        {{"203.0.113.9", "ÄÖ"}, std::nullopt},
        {{"localhost", "DE"}, std::nullopt},
        {{"", "DE"}, std::nullopt},
        {{"203.0.113.999", "DE"}, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto model = publicIpInfoFromData(c.data);
        EXPECT_EQ(model, c.expected) << c.data.toString().toStdString();
    }
    // A null ip equals an absent one and reads without error; a number in its place throws.
    EXPECT_EQ(PublicIpInfoData::fromJson(Json::parse(R"({"ip": null})")), PublicIpInfoData{});
    EXPECT_THROW(static_cast<void>(PublicIpInfoData::fromJson(Json::parse(R"({"ip": 1})"))), WireFormatError);
}

} // namespace
} // namespace tervane::data
