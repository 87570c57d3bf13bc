#pragma once

#include "testing/fake_proxies/fake_http_service.h"

#include <optional>

namespace tervane::testing {

// Stands in for the public IP-echo service: "GET /json" answers {"ip": "<address it saw>"}.
class FakeIpEchoService final : public FakeHttpService {
    Q_OBJECT
public:
    struct Options {
        int status = 200;
        // One "Via" header per entry (an empty entry gives an empty header), as a forwarding hop adds.
        QList<QByteArray> via;
        // Replaces the JSON body, e.g. with bytes that are not UTF-8.
        std::optional<QByteArray> body;
    };

    using FakeHttpService::FakeHttpService;
    Options options;

protected:
    [[nodiscard]] ServedResponse respond(const ServedRequest &request) override;
};

} // namespace tervane::testing
