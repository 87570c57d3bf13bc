#pragma once

#include "testing/support/fake_clock.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/vpn_core_client.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

namespace tervane::app::testing {

using tessel::singbox::EventStream;
using tessel::singbox::LogEntry;
using tessel::singbox::OutboundGroup;
using tessel::singbox::ServiceState;
using tessel::singbox::SessionOptions;
using tessel::singbox::TrafficStats;

// A core client scripted by the test: calls answer at once (state queries may hang), each is
// written to a journal, and the streams are fed by hand.
class FakeVpnCoreClient final : public VpnCoreClient {
public:
    // Calls the test left hanging fail, as calls to a daemon that went away do: a call that
    // never ends would keep its task, and the value it awaits, alive after the test.
    ~FakeVpnCoreClient() override
    {
        const auto gone = std::make_exception_ptr(std::runtime_error("the test's daemon is gone"));
        for (const auto &query : std::exchange(hungQueries, {}))
            query->fail(gone);
        if (const auto gate = std::exchange(initializeGate, nullptr))
            gate->fail(gone);
        if (const auto gate = std::exchange(permissionGate, nullptr))
            gate->fail(gone);
    }

    QCoro::Task<> initialize() override
    {
        journal.append(QStringLiteral("initialize"));
        if (initializeError)
            std::rethrow_exception(std::exchange(initializeError, nullptr));
        if (const auto gate = initializeGate)
            co_await gate->wait();
    }
    QCoro::Task<ServiceState> getServiceState() override
    {
        ++stateQueries;
        if (stateHangs) {
            const auto never = tessel::singbox::Settable<ServiceState>::create();
            hungQueries.push_back(never);
            co_return co_await never->wait();
        }
        co_return state;
    }
    QCoro::Task<tessel::singbox::DaemonReadiness> requestVPNPermission() override
    {
        journal.append(QStringLiteral("permission"));
        if (permissionError)
            std::rethrow_exception(permissionError);
        // An authentication prompt the person answers when the test says.
        if (const auto gate = permissionGate)
            co_return co_await gate->wait();
        co_return readiness;
    }
    void abandonPermissionRequests() override { journal.append(QStringLiteral("abandon")); }
    QCoro::Task<bool> isDaemonServiceDown() override
    {
        journal.append(QStringLiteral("probe"));
        co_return daemonServiceDown;
    }
    QCoro::Task<> checkConfig(QString config) override
    {
        journal.append(QStringLiteral("checkConfig"));
        checkedConfigs.append(config);
        if (checkError)
            std::rethrow_exception(checkError);
        co_return;
    }
    QCoro::Task<> connect(SessionOptions options) override
    {
        journal.append(QStringLiteral("connect"));
        startedConfigs.append(options.configContent);
        if (onConnect)
            onConnect();
        if (connectError)
            std::rethrow_exception(connectError);
        co_return;
    }
    QCoro::Task<> disconnect() override
    {
        journal.append(QStringLiteral("disconnect"));
        if (disconnectError)
            std::rethrow_exception(disconnectError);
        if (onDisconnect)
            onDisconnect();
        co_return;
    }
    QCoro::Task<> selectOutbound(QString outboundTag) override
    {
        journal.append(QStringLiteral("select:") + outboundTag);
        if (selectError)
            std::rethrow_exception(selectError);
        if (reportSelection)
            groups.add({OutboundGroup{.tag = QStringLiteral("proxy"), .selected = outboundTag, .items = {}}});
        co_return;
    }
    QCoro::Task<> urlTest(QString tag) override
    {
        journal.append(QStringLiteral("urlTest:") + tag);
        co_return;
    }
    QCoro::Task<> closeAllConnections() override
    {
        journal.append(QStringLiteral("close"));
        co_return;
    }
    TrafficStats getTrafficStats() const override { return traffic; }

    EventStream<ServiceState> &serviceStateStream() override { return states; }
    EventStream<QString> &faultStream() override { return faults; }
    EventStream<TrafficStats> &trafficStatsStream() override { return trafficReadings; }
    EventStream<QList<LogEntry>> &coreLogStream() override { return logs; }
    EventStream<QList<OutboundGroup>> &outboundGroupStream() override { return groups; }

    // The session starts when asked (the default) and stops when asked.
    ServiceState state = ServiceState::stopped;
    std::function<void()> onConnect = [this] { state = ServiceState::started; };
    std::function<void()> onDisconnect = [this] { state = ServiceState::stopped; };
    tessel::singbox::DaemonReadiness readiness = tessel::singbox::DaemonReadiness::ready;
    bool stateHangs = false;
    // What the service status probe says.
    bool daemonServiceDown = false;
    // The daemon reports a selection on the group stream at once.
    bool reportSelection = true;
    std::exception_ptr initializeError;
    // While set and not yet opened, initialize() waits for it.
    std::shared_ptr<tessel::singbox::Settable<std::monostate>> initializeGate;
    std::exception_ptr permissionError;
    // While set and not yet answered, requestVPNPermission() waits for its answer.
    std::shared_ptr<tessel::singbox::Settable<tessel::singbox::DaemonReadiness>> permissionGate;
    std::exception_ptr checkError;
    std::exception_ptr connectError;
    std::exception_ptr disconnectError;
    std::exception_ptr selectError;
    TrafficStats traffic;

    QStringList journal;
    QStringList checkedConfigs;
    QStringList startedConfigs;
    int stateQueries = 0;
    std::vector<std::shared_ptr<tessel::singbox::Settable<ServiceState>>> hungQueries;

    EventStream<ServiceState> states;
    EventStream<QString> faults;
    EventStream<TrafficStats> trafficReadings;
    EventStream<QList<LogEntry>> logs;
    EventStream<QList<OutboundGroup>> groups;
};

// How a task started by start() ended.
template<typename T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template<typename T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<Outcome<T>>();
    [](QCoro::Task<T> inner, std::shared_ptr<Outcome<T>> result) -> QCoro::Task<> {
        try {
            result->value.emplace(co_await std::move(inner));
        } catch (...) {
            result->error = std::current_exception();
        }
        result->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// The value of a finished task that gives none (QCoro keeps std::monostate for itself).
struct Done { };

inline std::shared_ptr<Outcome<Done>> start(QCoro::Task<> task)
{
    return start([](QCoro::Task<> inner) -> QCoro::Task<Done> {
        co_await std::move(inner);
        co_return Done();
    }(std::move(task)));
}

// Moves the fake clock from deadline to deadline until the outcome is there; the fake client
// answers at once, so nothing else needs to happen in between. A task still running after an
// hour of fake time is stuck in a wait that never ends.
template<typename T>
void runOnClock(tervane::testing::FakeClock &clock, const std::shared_ptr<Outcome<T>> &outcome)
{
    const auto limit = clock.monotonicNow() + std::chrono::hours(1);
    while (!outcome->done) {
        if (clock.monotonicNow() > limit)
            FAIL() << "the task still waits after an hour of fake time";
        if (!clock.advanceToNext())
            FAIL() << "the task waits for something that never comes";
    }
}

template<typename T>
T finishOnClock(tervane::testing::FakeClock &clock, QCoro::Task<T> task)
{
    const auto outcome = start(std::move(task));
    runOnClock(clock, outcome);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if (!outcome->done)
        throw std::runtime_error("the task did not finish");
    return *outcome->value;
}

inline void finishOnClock(tervane::testing::FakeClock &clock, QCoro::Task<> task)
{
    finishOnClock(clock, [](QCoro::Task<> inner) -> QCoro::Task<int> {
        co_await std::move(inner);
        co_return 0;
    }(std::move(task)));
}

} // namespace tervane::app::testing
