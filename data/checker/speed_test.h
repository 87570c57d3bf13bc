#pragma once

#include "data/checker/probe_environment.h"
#include "data/checker/proxied_http_client.h"
#include "domain/entities/check_result_speed_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <chrono>
#include <memory>
#include <optional>

namespace tervane::data {

// Measures latency, download and upload rates through the user's purchased proxies, against
// public services. HTTP proxies are measured over HTTPS in time boxes (decimal megabits), SOCKS5
// proxies over plain HTTP with fixed amounts (binary megabits of 1024 x 1024 bits).
class SpeedTest {
public:
    // A test that runs longer than this gives no result and is aborted.
    static constexpr std::chrono::milliseconds testCap{30'000};

    explicit SpeedTest(ProbeEnvironment environment);

    // One proxy after another in input order; a proxy whose test passes the cap or throws is
    // left out. A proxy without a protocol of its own is measured with defaultProtocol.
    [[nodiscard]] QCoro::Task<QList<domain::CheckResultSpeedModel>> checkSpeeds(
        QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) const;
    // One proxy, without the cap. Failures leave what was measured before them (latency -1 and
    // rates 0.0 mean not measured) and are logged.
    [[nodiscard]] QCoro::Task<domain::CheckResultSpeedModel> checkSpeed(domain::ProxyModel proxy,
                                                                         shared::TypeProxyEnum defaultProtocol) const;

    // About three seconds of download over the client, in decimal megabits per second.
    [[nodiscard]] static QCoro::Task<ProbeResult<double>> measureHttpDownloadSpeed(ProxiedHttpClient client,
                                                                                   ServiceAddress speedTest);
    // About three seconds of upload in blocks of 65,536 bytes, in decimal megabits per second.
    [[nodiscard]] static QCoro::Task<ProbeResult<double>> measureHttpUploadSpeed(ProxiedHttpClient client,
                                                                                 ServiceAddress speedTest);

private:
    [[nodiscard]] static QCoro::Task<domain::CheckResultSpeedModel> run(
        std::shared_ptr<const ProbeEnvironment> environment, std::shared_ptr<ProbeContext> context,
        domain::ProxyModel proxy, shared::TypeProxyEnum defaultProtocol);
    [[nodiscard]] static QCoro::Task<std::optional<domain::CheckResultSpeedModel>> runCapped(
        std::shared_ptr<const ProbeEnvironment> environment, domain::ProxyModel proxy,
        shared::TypeProxyEnum defaultProtocol);

    std::shared_ptr<const ProbeEnvironment> _environment;
};

} // namespace tervane::data
