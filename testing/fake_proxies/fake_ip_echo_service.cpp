/*
 * Serves one scripted answer for GET with the exact target "/json" and a 404 for anything else.
 */
#include "testing/fake_proxies/fake_ip_echo_service.h"

namespace tervane::testing {

ServedResponse FakeIpEchoService::respond(const ServedRequest &request)
{
    // The query counts as part of the target, so "/json?x=1" gets the 404 too.
    if (request.method != "GET" || request.target != "/json")
        return {404, {}, {}, false};
    ServedResponse response{options.status, {{"Content-Type", "application/json"}}, {}, false};
    for (const QByteArray &value : options.via)
        response.headers.append({"Via", value});
    response.body = options.body.value_or(R"({"ip": "127.0.0.1", "country": "ZZ"})");
    return response;
}

} // namespace tervane::testing

#include "moc_fake_ip_echo_service.cpp"
