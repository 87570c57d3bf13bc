// DebugStore: the developer settings it forwards and the core log it polls on a fake clock.
#include "app/debug/debug_store.h"

#include "app/logic/debug/debug_service.h"
#include "app/debug/native_log_source.h"
#include "app/debug/tests/fake_debug_settings_repository.h"
#include "app/logic/tests/fake_data_container.h"
#include "di/service_use_cases.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervane;
using namespace std::chrono_literals;
using app::DebugStore;
using tervane::testing::FakeClock;
using tervane::testing::runTask;

namespace {

// A core whose log the test writes; counts reads and clears.
class FakeNativeLog final : public app::NativeLogSource {
public:
    QString text;
    int reads = 0;
    int clears = 0;

    // Both overrides finish without suspending, so a settle or a finished runTask is enough for
    // the store to have the answer.
    QCoro::Task<QString> getNativeLog() override
    {
        ++reads;
        auto answer = text;
        co_return answer;
    }
    QCoro::Task<> clearNativeLog() override
    {
        ++clears;
        text.clear();
        co_return;
    }
};

class DebugStoreTest : public ::testing::Test {
protected:
    DebugStoreTest()
    {
        // The order matters: the use cases are built from the container, so the repository goes in
        // first, and the service has to be there before the store is made with a pointer to the
        // same container.
        container.registerSingleton<domain::DebugSettingsRepository>(repository);
        service = std::make_shared<app::DebugService>(app::debugServiceUseCases(container),
                                                      std::make_shared<shared::RuntimeFlavor>());
        container.registerSingleton<app::DebugService>(service);
        // Loads the fake's default settings into the service before the store exists, so each test
        // starts from known values.
        runTask(service->fetchDebugSettings());
        store.reset(app::makeDebugStore(app::ShellWiring{.locator = &container, .clock = &clock}));
    }

    // Lets coroutines started without a handle to wait on run on. One pass may not do, because
    // handling an event can post another. The fake clock does not move here, so no timer on it
    // comes due.
    static void settle()
    {
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<tervane::testing::FakeDebugSettingsRepository> repository =
        std::make_shared<tervane::testing::FakeDebugSettingsRepository>();
    tervane::testing::FakeDataContainer container;
    std::shared_ptr<app::DebugService> service;
    FakeClock clock;
    std::shared_ptr<FakeNativeLog> core = std::make_shared<FakeNativeLog>();
    // Declared last and so destroyed first, while the clock and the container it was given
    // pointers to still exist.
    std::unique_ptr<DebugStore> store;
};

} // namespace

TEST_F(DebugStoreTest, LogLinesAreTheNonEmptyPiecesOfTheCoreLog)
{
    store->setVpnCore(core);
    struct Case {
        const char *name;
        QString log;
        QStringList lines;
    };
    // In the first case "a\n\nb\n" splits into "a", "", "b" and "", and the two empty pieces go.
    // Lines are not trimmed: a single blank counts as a line, and only \n separates, so "x\r\n"
    // leaves "x\r".
    const Case cases[] = {
        {"blank lines and the final break dropped", QStringLiteral("a\n\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty log", QString(), {}},
        {"blanks and carriage returns kept", QStringLiteral(" \nx\r\n"), {QStringLiteral(" "), QStringLiteral("x\r")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core->text = c.log;
        runTask(store->fetchLogs());
        EXPECT_EQ(store->logs(), c.lines);
        // The text is rebuilt from the kept lines, so the first case gives "a\nb" and not the raw
        // log.
        EXPECT_EQ(store->logsText(), c.lines.join(QLatin1Char('\n')));
    }
}

TEST_F(DebugStoreTest, WithoutACoreFetchingKeepsTheLinesAndClearingOnlyEmptiesThem)
{
    store->setVpnCore(core);
    core->text = QStringLiteral("one\ntwo");
    runTask(store->fetchLogs());
    store->setVpnCore(nullptr);
    // Changed after the core was taken away, so a fetch that still reached it would show "three"
    // in place of the old lines.
    core->text = QStringLiteral("three");

    runTask(store->fetchLogs());
    EXPECT_EQ(store->logs(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    runTask(store->clearLogsAsync());
    EXPECT_TRUE(store->logs().isEmpty());
    EXPECT_EQ(core->clears, 0);

    // With the core back, the same call must also clear the log at its source, once.
    store->setVpnCore(core);
    runTask(store->clearLogsAsync());
    EXPECT_EQ(core->clears, 1);
}

TEST_F(DebugStoreTest, PollingReadsAtOnceThenEveryTwoSecondsUntilStopped)
{
    store->setVpnCore(core);
    core->text = QStringLiteral("first");
    store->startLogPolling();
    settle();
    // The clock has not moved yet, so this read comes from the start itself and not from a timer.
    EXPECT_EQ(core->reads, 1);
    EXPECT_TRUE(store->isPolling());

    core->text = QStringLiteral("second");
    // One millisecond short of the period; the next advance completes the 2000 ms and brings the
    // second read.
    clock.advance(1999ms);
    settle();
    EXPECT_EQ(core->reads, 1);
    clock.advance(1ms);
    settle();
    EXPECT_EQ(core->reads, 2);
    EXPECT_EQ(store->logs(), QStringList{QStringLiteral("second")});
    // A single advance across two periods must give two reads, 2 + 2 = 4, so the timer has to be
    // armed again while the clock is still advancing.
    clock.advance(4000ms);
    settle();
    EXPECT_EQ(core->reads, 4);

    // A second start replaces the timer instead of adding one.
    store->startLogPolling();
    settle();
    EXPECT_EQ(core->reads, 5);
    clock.advance(2000ms);
    settle();
    // The restart read at once (5) and one period adds one read (6). A leftover first timer would
    // have made it 7 and left a second entry pending on the clock.
    EXPECT_EQ(core->reads, 6);
    EXPECT_EQ(clock.pendingCount(), 1U);

    store->stopLogPolling();
    EXPECT_FALSE(store->isPolling());
    // Five whole periods pass without a read.
    clock.advance(10000ms);
    settle();
    EXPECT_EQ(core->reads, 6);
}

TEST_F(DebugStoreTest, ForwardsTheDeveloperSettingsToTheService)
{
    QSignalSpy useMock(store.get(), &DebugStore::useMockEndpointChanged);
    store->toggleUseMock();
    settle();
    EXPECT_TRUE(store->useMockEndpoint());
    EXPECT_EQ(useMock.count(), 1);
    store->toggleUseMock();
    settle();
    // Checked in the repository, not the store, to show that the second toggle was written
    // through.
    EXPECT_FALSE(repository->stored.useMockEndpoint);

    // Ports left empty keep their values.
    store->saveMockData(QStringLiteral("192.0.2.9"), QStringLiteral("pw"), QString(), QStringLiteral("2080"),
                       QStringLiteral("me"));
    settle();
    EXPECT_EQ(store->mockIp(), QStringLiteral("192.0.2.9"));
    // The empty HTTP port keeps the default the fake was filled with, while the SOCKS5 text "2080"
    // is turned into a number.
    EXPECT_EQ(store->mockPortHttp(), 63072);
    EXPECT_EQ(store->mockPortSocks5(), 2080);
    EXPECT_EQ(repository->stored.mockUsername, QStringLiteral("me"));

    // Both updates are issued before the event loop runs. The fake replaces the whole model on
    // each write, so the second must carry the first one's change along, or isEnabled would be
    // lost.
    store->updateIsEnabled(true);
    store->updateSingBoxLogsEnabled(true);
    settle();
    EXPECT_TRUE(store->isEnabled());
    EXPECT_TRUE(store->isSingBoxLogsEnabled());
    EXPECT_TRUE(repository->stored.isEnabled);
}

TEST_F(DebugStoreTest, MockWritesReportTheirOutcomeOnlyOnceTheyEnded)
{
    QSignalSpy saved(store.get(), &DebugStore::mockDataSaved);
    QSignalSpy notSaved(store.get(), &DebugStore::mockDataNotSaved);
    store->saveMockData(QStringLiteral("192.0.2.9"), QStringLiteral("pw"), QString(), QString(), QStringLiteral("me"));
    settle();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(repository->stored.mockIp, QStringLiteral("192.0.2.9"));

    // From here the fake throws before it records or stores anything.
    repository->failWrites = true;
    store->saveMockData(QStringLiteral("198.51.100.1"), QStringLiteral("pw"), QString(), QString(), QStringLiteral("me"));
    store->resetMockToDefaults();
    store->toggleUseMock();
    settle();
    EXPECT_EQ(saved.count(), 1) << "a failed write is never announced as saved";
    // One report for each of the three failed operations: the save, the reset and the toggle.
    EXPECT_EQ(notSaved.count(), 3);
}
