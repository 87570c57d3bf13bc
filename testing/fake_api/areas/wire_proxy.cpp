/*
 * Turns a WireProxy into the web API's JSON object. The struct overload does all the writing; the
 * short one puts its four arguments into a WireProxy, leaves the other fields at their defaults
 * and passes it on. An address, user name or password left empty is derived from the id, so a test
 * can tell its proxies apart without naming these.
 */
#include "testing/fake_api/areas/wire_proxy.h"

namespace tervane::testing {

shared::Json wireProxy(const WireProxy &proxy)
{
    const std::string number = std::to_string(proxy.id);
    // Id 251 with these fields empty gives user251, secret251 and an address ending in 1 (251 %
    // 250), the same address as id 1.
    return shared::Json{{"id", proxy.id},
                        {"ip", proxy.ip.empty() ? "198.51.100." + std::to_string(proxy.id % 250) : proxy.ip},
                        {"country_id", proxy.country},
                        {"ip_type", proxy.ipType},
                        {"ip_version", proxy.ipVersion},
                        {"port_http", proxy.portHttp},
                        {"port_socks5", proxy.portSocks5},
                        {"username", proxy.username.empty() ? "user" + number : proxy.username},
                        {"password", proxy.password.empty() ? "secret" + number : proxy.password},
                        {"order_id", proxy.orderId},
                        {"auto_renewal", proxy.autoRenewal},
                        {"date_start", proxy.dateStart},
                        {"date_end", proxy.dateEnd},
                        {"tags", proxy.tags},
                        {"access_ips", proxy.accessIps},
                        {"comment", proxy.comment},
                        {"vless_enabled", proxy.vless},
                        {"shadowsocks_enabled", proxy.shadowsocks}};
}

shared::Json wireProxy(qint64 id, const char *country, bool vless, bool shadowsocks)
{
    return wireProxy({.id = id, .country = country, .vless = vless, .shadowsocks = shadowsocks});
}

} // namespace tervane::testing
