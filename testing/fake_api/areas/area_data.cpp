/*
 * Fills the areas of the fake web API with fixed records when each area is constructed. The
 * records refer to one another by id across areas: proxies name their orders, countries and tags,
 * and tickets key their message lists, so an id changed in one place must be changed in the
 * others. Some records are full and others leave fields out, which lets a client be tried on both.
 * The proxy area can also swap its proxies for a generated set of a chosen size.
 */
#include "testing/fake_api/areas/area_data.h"

#include "testing/fake_api/areas/wire_proxy.h"

namespace tervane::testing {

using shared::Json;

// The three proxies cover different shapes. The first has every optional part, with one protocol
// flag sent as a boolean and the other as the string "1"; the second is IPv6 with empty lists; the
// third is expired and lacks the lists altogether. The status stands beside the wire form and is
// not part of it.
FakeProxyArea::FakeProxyArea()
{
    proxies = {
        {QStringLiteral("active"),
         Json{{"id", 101}, {"ip", "198.51.100.11"}, {"internal_ip", "10.20.0.11"}, {"country_id", "de"},
              {"ip_type", 1}, {"ip_version", 4}, {"port_http", 3128}, {"port_socks5", 1080},
              {"username", "u101"}, {"password", "p101-secret"}, {"order_id", 5001}, {"city", "Berlin"},
              {"auto_renewal", 30}, {"date_start", "2025-10-01T08:00:00.000Z"},
              {"date_end", "2026-01-01T08:00:00.000Z"}, {"suspended_till", nullptr},
              {"tags", Json::array({{{"id", 1}, {"value", "Work"}, {"color", "blue"}}})},
              {"access_ips", Json::array({{{"id", 1}, {"value", "203.0.113.7"}, {"name", "Office"}}})},
              {"comment", "main exit"}, {"vless_enabled", true}, {"shadowsocks_enabled", "1"}}},
        {QStringLiteral("active"),
         Json{{"id", 102}, {"ip", "2001:db8::12"}, {"internal_ip", "10.20.0.12"}, {"country_id", "us"},
              {"ip_type", 2}, {"ip_version", 6}, {"port_http", 8081}, {"port_socks5", 1081},
              {"username", "u102"}, {"password", "p102-secret"}, {"order_id", 5002}, {"city", "New York"},
              {"auto_renewal", 0}, {"date_start", "2025-11-01T08:00:00.000Z"},
              {"date_end", "2025-12-01T08:00:00.000Z"}, {"tags", Json::array()}, {"access_ips", Json::array()}}},
        {QStringLiteral("expired"),
         Json{{"id", 103}, {"ip", "198.51.100.13"}, {"country_id", "nl"}, {"ip_type", 1}, {"ip_version", 4},
              {"port_http", 3128}, {"port_socks5", 1080}, {"username", "u103"}, {"password", "p103-secret"},
              {"order_id", 5001}, {"date_start", "2025-01-01T08:00:00.000Z"},
              {"date_end", "2025-02-01T08:00:00.000Z"}}},
    };
    // These records name their dates start_date and end_date, where the proxies above use
    // date_start and date_end. The second one has no dates, tags or comment, so a reader must cope
    // without them.
    mtProxies = Json::array({
        {{"id", 301}, {"ip", "198.51.100.31"}, {"port", 443}, {"secret", "ee00112233445566778899aabbccddeeff"},
         {"url", "tg://proxy?server=198.51.100.31&port=443&secret=ee00112233445566778899aabbccddeeff"},
         {"country_id", "fi"}, {"order_id", 6001}, {"auto_renewal", 0}, {"start_date", "2025-11-01T08:00:00.000Z"},
         {"end_date", "2025-12-01T08:00:00.000Z"}, {"suspended_till", nullptr}, {"comment", ""},
         {"tags", Json::array({{{"id", 2}, {"value", "Chat"}, {"color", "green"}}})}},
        {{"id", 302}, {"ip", "198.51.100.32"}, {"port", 8443}, {"secret", "dd8899aabbccddeeff0011223344556677"},
         {"url", "tg://proxy?server=198.51.100.32&port=8443&secret=dd8899aabbccddeeff0011223344556677"},
         {"country_id", "se"}, {"order_id", 6002}},
    });
    // An entry of 0 and a missing entry mean the same; proxy 102 shows the first case and proxy
    // 103 the second.
    todaysTraffic = {{101, 1048576}, {102, 0}};
}

// Only the purchased proxies and their traffic are replaced; mtProxies stays, and a count of 0
// leaves an empty list. The ids start well above the fixed ones.
void FakeProxyArea::generateProxies(int count)
{
    static const char *const countries[] = {"de", "us", "nl"};
    proxies.clear();
    proxies.reserve(count);
    // The old entries belong to ids that no longer exist, so all generated proxies start without
    // traffic.
    todaysTraffic.clear();
    for (int i = 0; i < count; ++i) {
        const qint64 id = 10001 + i;
        // 198.18.0.0/15 is set aside for benchmarks: 131,072 addresses.
        const std::string ip = "198." + std::to_string(18 + (i >> 16)) + '.' + std::to_string((i >> 8) & 0xFF) + '.'
                               + std::to_string(i & 0xFF);
        const std::string user = "u" + std::to_string(id);
        // One hundred proxies share an order, so i = 250 belongs to order 7002. Countries take
        // turns by i % 3, and even indexes offer VLESS.
        proxies.append({QStringLiteral("active"), wireProxy({.id = id,
                                                             .ip = ip,
                                                             .country = countries[i % 3],
                                                             .username = user,
                                                             .password = user + "-secret",
                                                             .orderId = 7000 + i / 100,
                                                             .vless = i % 2 == 0})});
    }
}

FakeOrdersArea::FakeOrdersArea()
{
    // Newest first. The counts and end dates agree with the proxies: order 5001 holds 101 and 103
    // and takes its earliest end from 103, while 5002 holds 102. Order 4990 has no proxies here
    // and lacks the type, version and received fields.
    orders = Json::array({
        {{"id", 5002}, {"create_date", "2025-11-01T07:59:00.000Z"}, {"ip_type", 2}, {"ip_version", 6},
         {"country_id", "us"}, {"proxy_count", 1}, {"earliest_date_end", "2025-12-01T08:00:00.000Z"},
         {"received", true}},
        {{"id", 5001}, {"create_date", "2025-10-01T07:59:00.000Z"}, {"ip_type", 1}, {"ip_version", 4},
         {"country_id", "de"}, {"proxy_count", 2}, {"earliest_date_end", "2025-02-01T08:00:00.000Z"},
         {"received", true}},
        {{"id", 4990}, {"create_date", "2025-09-15T10:00:00.000Z"}, {"country_id", "nl"}, {"proxy_count", 5},
         {"earliest_date_end", "2025-10-15T10:00:00.000Z"}},
    });
}

namespace {
// Flags travel inline, so views that draw them need nothing beyond the API.
std::string inlineFlag(const char *colour)
{
    // The colour comes without its hash sign, which is written as %23 because a bare one would
    // start the fragment of the URL. "FFCE00" thus becomes fill='%23FFCE00' and is read as
    // #FFCE00.
    return std::string("data:image/svg+xml;utf8,<svg xmlns='http://www.w3.org/2000/svg' width='16' height='12'>"
                       "<rect width='16' height='12' fill='%23")
           + colour + "'/></svg>";
}
} // namespace

FakeDirectoryArea::FakeDirectoryArea()
{
    // The codes are the ones that the purchased proxies and generateProxies use as country_id.
    countries = Json::array({
        {{"code", "de"}, {"name_en", "Germany"}, {"name_ru", "Германия"}, {"name_local", "Deutschland"},
         {"flag_url", inlineFlag("FFCE00")}},
        {{"code", "us"}, {"name_en", "United States"}, {"name_ru", "США"}, {"name_local", "United States"},
         {"flag_url", inlineFlag("3C3B6E")}},
        {{"code", "nl"}, {"name_en", "Netherlands"}, {"name_ru", "Нидерланды"}, {"name_local", "Nederland"},
         {"flag_url", inlineFlag("21468B")}},
    });
    content[QStringLiteral("policy")] = {{QStringLiteral("en"), QStringLiteral("<h1>Privacy policy</h1><p>We keep little.</p>")},
                                         {QStringLiteral("ru"), QStringLiteral("<h1>Политика конфиденциальности</h1>")}};
    content[QStringLiteral("agreement")] = {{QStringLiteral("en"), QStringLiteral("<h1>User agreement</h1>")},
                                            {QStringLiteral("ru"), QStringLiteral("<h1>Пользовательское соглашение</h1>")}};
}

FakeSettingsArea::FakeSettingsArea()
{
    // Ids 1 and 2 are the tags that the proxies carry, with the same text and colour; id 3 is on
    // none of them. Ids given out later start at nextId, 100, and so stay clear of these.
    tags = Json::array({
        {{"color", "blue"}, {"value", "Work"}, {"id", 1}},
        {{"color", "green"}, {"value", "Chat"}, {"id", 2}},
        {{"color", "red"}, {"value", "Old"}, {"id", 3}},
    });
    // The second entry covers a wildcard address and an empty name.
    accessIps = Json::array({
        {{"value", "203.0.113.7"}, {"name", "Office"}, {"id", 1}},
        {{"value", "203.0.113.*"}, {"name", ""}, {"id", 2}},
    });
    faq[QStringLiteral("en")] = Json{
        {"categories",
         Json::array({
             {{"title", "Getting started"},
              {"entries", Json::array({{{"id", 1}, {"title", "How do I connect?"}, {"content", "<p>Tap connect.</p>"}},
                                       {{"id", 2}, {"title", "Which protocol?"}, {"content", "<p>HTTP or SOCKS5.</p>"}}})}},
             {{"title", "Billing"},
              {"entries", Json::array({{{"id", 3}, {"title", "How do I pay?"}, {"content", "<p>By card.</p>"}}})}},
         })}};
    // Shorter than the English list, with one entry against three, so a test can tell which
    // language was served. Entry 1 has the same id in both.
    faq[QStringLiteral("ru")] = Json{
        {"categories",
         Json::array({{{"title", "Начало"},
                       {"entries", Json::array({{{"id", 1}, {"title", "Как подключиться?"},
                                                 {"content", "<p>Нажмите «Подключить».</p>"}}})}}})}};
}

FakeTicketsArea::FakeTicketsArea()
{
    // One open ticket with an unread answer and one closed ticket. Each first_message repeats the
    // text of the ticket's first message, and update_date is the date of its last one, so the
    // lists below must change along with these.
    tickets = Json::array({
        {{"id", 1001}, {"title", "Прокси не подключается"}, {"first_message", "Не работает с утра"}, {"department", 1},
         {"create_date", "2025-11-20T09:00:00.000Z"}, {"update_date", "2025-11-20T10:00:00.000Z"},
         {"new_messages", true}, {"closed", false}},
        {{"id", 1000}, {"title", "Refund"}, {"first_message", "Please refund order 4990"}, {"department", 2},
         {"create_date", "2025-10-01T09:00:00.000Z"}, {"update_date", "2025-10-02T09:00:00.000Z"},
         {"new_messages", false}, {"closed", true}},
    });
    // A message from the user has a null manager here and no manager field at all in ticket 1000,
    // so both forms occur. Message 12 is the unviewed one behind new_messages.
    messages[1001] = Json::array({
        {{"id", 11}, {"text", "Не работает с утра"}, {"manager", nullptr}, {"create_date", "2025-11-20T09:00:00.000Z"},
         {"viewed", true}},
        {{"id", 12}, {"text", "Проверяем"}, {"manager", {{"id", 7}, {"name", "Анна"}}},
         {"create_date", "2025-11-20T10:00:00.000Z"}, {"viewed", false}},
    });
    messages[1000] = Json::array({
        {{"id", 1}, {"text", "Please refund order 4990"}, {"create_date", "2025-10-01T09:00:00.000Z"}, {"viewed", true}},
        {{"id", 2}, {"text", "Done"}, {"manager", {{"id", 8}, {"name", "Boris"}}},
         {"create_date", "2025-10-02T09:00:00.000Z"}, {"viewed", true}},
    });
}

} // namespace tervane::testing
