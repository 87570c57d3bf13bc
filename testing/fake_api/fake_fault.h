#pragma once

#include "testing/fake_api/fake_response.h"

#include <QString>

#include <chrono>
#include <optional>

namespace tervane::testing {

// A fault the fake web API plays on matching requests instead of (or before) its normal answer.
// Faults are matched in the order they were added; each counts down its uses.
struct FakeFault {
    // Empty: any method / any path. The path may use route patterns ("/proxies/<id>").
    QString method;
    QString path;
    // How many requests it affects; -1 for all.
    int times = -1;

    // Answer this instead of the route's answer.
    std::optional<FakeResponse> response;
    // Answer only after this long on the fake API's clock.
    std::chrono::milliseconds delay{0};
    // Close the connection without answering.
    bool drop = false;
    // Answer only when the test releases held requests.
    bool hold = false;

    [[nodiscard]] static FakeFault answer(FakeResponse response);
    [[nodiscard]] static FakeFault status(int status, const shared::Json &body = {{"detail", "Fault injected"}});
    [[nodiscard]] static FakeFault dropConnection();
    [[nodiscard]] static FakeFault delayed(std::chrono::milliseconds delay);
    [[nodiscard]] static FakeFault held();

    [[nodiscard]] FakeFault on(QString method, QString path) const;
    [[nodiscard]] FakeFault count(int times) const;
};

} // namespace tervane::testing
