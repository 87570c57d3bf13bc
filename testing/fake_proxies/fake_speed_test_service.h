#pragma once

#include "testing/fake_proxies/fake_http_service.h"

namespace tervane::testing {

// Stands in for the speed-test service ("/__down?bytes=N" serves N bytes, "/__up" takes a body)
// and for the connectivity probe ("/" and "/generate_204"). It serves at full speed; a throttled
// fake proxy in front of it sets the rate.
class FakeSpeedTestService final : public FakeHttpService {
    Q_OBJECT
public:
    struct Options {
        int downloadStatus = 200;
        int uploadStatus = 200;
        // Cuts the upload's connection once the body has arrived instead of answering.
        bool dropUpload = false;
    };

    using FakeHttpService::FakeHttpService;
    Options options;

protected:
    [[nodiscard]] ServedResponse respond(const ServedRequest &request) override;
};

} // namespace tervane::testing
