#pragma once

#include "shared/json/json.h"

#include <QtGlobal>

#include <string>

// A purchased proxy in the web API's wire form, for the fake web API's generated accounts and for
// tests that put their own proxies on the account. Every key is written, so what a test leaves at
// its default reads the same as the web API's full answer.
namespace tervane::testing {

struct WireProxy {
    qint64 id = 0;
    // Empty: 198.51.100.<id % 250>.
    std::string ip;
    std::string country = "de";
    int ipType = 1;
    int ipVersion = 4;
    qint64 portHttp = 3128;
    qint64 portSocks5 = 1080;
    // Empty: user<id> and secret<id>.
    std::string username;
    std::string password;
    qint64 orderId = 5001;
    int autoRenewal = 0;
    std::string dateStart = "2025-11-01T08:00:00.000Z";
    std::string dateEnd = "2026-12-01T08:00:00.000Z";
    bool vless = false;
    bool shadowsocks = false;
    std::string comment;
    shared::Json tags = shared::Json::array();
    shared::Json accessIps = shared::Json::array();
};

[[nodiscard]] shared::Json wireProxy(const WireProxy &proxy);

// An IPv4 proxy offering HTTP and SOCKS5, and the protocols asked for.
[[nodiscard]] shared::Json wireProxy(qint64 id, const char *country = "de", bool vless = false,
                                     bool shadowsocks = false);

} // namespace tervane::testing
