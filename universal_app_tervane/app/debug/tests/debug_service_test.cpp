// DebugService over in-memory developer settings, and once over the real preferences to show that
// what it stores is read back by the next start.
#include "app/logic/debug/debug_service.h"

#include "app/debug/tests/fake_debug_settings_repository.h"
#include "app/logic/tests/fake_data_container.h"
#include "data/local_settings/debug_settings_repository_impl.h"
#include "data/network/api_base_url_switcher.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "di/service_use_cases.h"
#include "domain/entities/debug_settings_model.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/support/run_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tervane;
using app::DebugService;
using shared::Flavor;
using tervane::testing::FakeDebugSettingsRepository;
using tervane::testing::runTask;

namespace {

// Builds the service's use cases through the same debugServiceUseCases call, with the given
// repository registered under its interface. The container ends with this function, so the
// returned use cases must work without it.
DebugService::UseCases useCasesOver(std::shared_ptr<domain::DebugSettingsRepository> repository)
{
    tervane::testing::FakeDataContainer container;
    container.registerSingleton<domain::DebugSettingsRepository>(std::move(repository));
    return app::debugServiceUseCases(container);
}

// GoogleTest makes a new fixture for each test, so a flavour or stored value set in one test does
// not reach the next.
class DebugServiceTest : public ::testing::Test {
protected:
    // The flavour in force, the build's at first, as the program's start makes it.
    std::shared_ptr<shared::RuntimeFlavor> flavor = std::make_shared<shared::RuntimeFlavor>();
    std::shared_ptr<FakeDebugSettingsRepository> repository = std::make_shared<FakeDebugSettingsRepository>();
};

} // namespace

// Values placed in the fake before the service exists must show once fetchDebugSettings has
// finished.
TEST_F(DebugServiceTest, LoadsTheStoredSettingsAndStartsWithTheCoreLogOff)
{
    repository->stored.isEnabled = true;
    repository->stored.useMockEndpoint = true;
    repository->stored.mockIp = QStringLiteral("198.51.100.7");
    repository->stored.mockPortHttp = 8080;
    DebugService service(useCasesOver(repository), flavor);
    runTask(service.fetchDebugSettings());

    EXPECT_TRUE(service.isEnabled());
    EXPECT_TRUE(service.useMockEndpoint());
    EXPECT_EQ(service.mockIp(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(service.mockPortHttp(), 8080);
    // This port was not set above, so it keeps 63073, the value the reset test also expects as the
    // default.
    EXPECT_EQ(service.mockPortSocks5(), 63073);
    EXPECT_FALSE(service.isSingBoxLogsEnabled());
}

// The service and the shared RuntimeFlavor must agree after the fetch, as the flavour in force is
// read from that object too.
TEST_F(DebugServiceTest, StartUpFlavourIsTheStoredOneOrTheBuildOne)
{
    struct Case {
        const char *name;
        std::optional<Flavor> stored;
        Flavor build;
        Flavor expected;
    };
    // In both rows with a stored flavour the build has the other one, so the expected result
    // cannot come from the build by chance.
    const Case cases[] = {
        {"nothing stored keeps the build's", std::nullopt, Flavor::production, Flavor::production},
        {"a stored develop wins", Flavor::develop, Flavor::production, Flavor::develop},
        {"a stored production wins", Flavor::production, Flavor::develop, Flavor::production},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The flavour object and the repository are shared by all rows, and the second row leaves
        // develop in force; both inputs are therefore set again each time round.
        flavor->setFlavor(c.build);
        repository->storedFlavor = c.stored;
        DebugService service(useCasesOver(repository), flavor);
        service.fetchServerFlavor();
        EXPECT_EQ(service.serverFlavor(), c.expected);
        EXPECT_EQ(flavor->flavor(), c.expected);
        EXPECT_EQ(service.isUsingProdServer(), c.expected == Flavor::production);
    }
}

// Two switches go from production to develop and back, with one write and one change signal for
// each.
TEST_F(DebugServiceTest, SwitchStoresTheOppositeFlavourAndPutsItInForce)
{
    flavor->setFlavor(Flavor::production);
    DebugService service(useCasesOver(repository), flavor);
    QSignalSpy changed(&service, &DebugService::serverFlavorChanged);

    runTask(service.switchToOppositeServer());
    EXPECT_EQ(service.serverFlavor(), Flavor::develop);
    EXPECT_EQ(flavor->flavor(), Flavor::develop);
    runTask(service.switchToOppositeServer());
    EXPECT_EQ(service.serverFlavor(), Flavor::production);
    // The order of the writes shows that each switch stored its own target, which the final
    // flavour alone would not tell.
    EXPECT_EQ(repository->flavorWrites, (QList<Flavor>{Flavor::develop, Flavor::production}));
    EXPECT_EQ(changed.count(), 2);
}

// A flavour that could not be stored must not come into force either, or the running program and
// its next start would use different servers.
TEST_F(DebugServiceTest, RefusedFlavourFailsAndChangesNothing)
{
    flavor->setFlavor(Flavor::production);
    repository->refuseFlavor = true;
    DebugService service(useCasesOver(repository), flavor);

    // A try block rather than EXPECT_THROW, because the message is checked as well as the type.
    try {
        runTask(service.switchToOppositeServer());
        FAIL() << "the switch should fail";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Server environment was not saved");
    }
    EXPECT_EQ(service.serverFlavor(), Flavor::production);
    EXPECT_EQ(flavor->flavor(), Flavor::production);
}

// A change to one setting writes the whole set, so the second write must still carry the first
// one's value.
TEST_F(DebugServiceTest, EachUpdateShowsAtOnceAndStoresAllSevenValues)
{
    DebugService service(useCasesOver(repository), flavor);
    runTask(service.fetchDebugSettings());
    // Created after the load, so only the signal of the update is counted.
    QSignalSpy enabled(&service, &DebugService::isEnabledChanged);

    runTask(service.updateIsEnabled(true));
    EXPECT_TRUE(service.isEnabled());
    EXPECT_EQ(enabled.count(), 1);
    runTask(service.updateUseMockEndpoint(true));
    // An assertion that ends the test, since the lines below index the second write. The count of
    // two also shows that loading wrote nothing.
    ASSERT_EQ(repository->writes.size(), 2);
    EXPECT_TRUE(repository->writes[1].isEnabled);
    EXPECT_TRUE(repository->writes[1].useMockEndpoint);
    EXPECT_EQ(repository->writes[1].mockIp, DebugService::defaultMockData().ip);

    // The core-log switch is never stored.
    service.updateSingBoxLogsEnabled(true);
    EXPECT_TRUE(service.isSingBoxLogsEnabled());
    EXPECT_EQ(repository->writes.size(), 2);
}

// Ports left out of MockData are empty optionals and mean "keep", while the address, user name and
// password are replaced.
TEST_F(DebugServiceTest, MockDataWithoutPortsKeepsThePortsAndResetRestoresTheBuildValues)
{
    DebugService service(useCasesOver(repository), flavor);
    runTask(service.fetchDebugSettings());

    runTask(service.updateMockData(
        {.ip = QStringLiteral("10.0.0.1"), .password = QStringLiteral("p"), .username = QStringLiteral("u")}));
    EXPECT_EQ(service.mockIp(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(service.mockUsername(), QStringLiteral("u"));
    EXPECT_EQ(service.mockPassword(), QStringLiteral("p"));
    EXPECT_EQ(service.mockPortHttp(), 63072);
    EXPECT_EQ(service.mockPortSocks5(), 63073);

    // Both ports move away from their defaults here; otherwise the reset below could pass without
    // touching them.
    runTask(service.updateMockData({.ip = QStringLiteral("10.0.0.1"),
                                    .password = QStringLiteral("p"),
                                    .portHttp = 1080,
                                    .portSocks5 = 1081,
                                    .username = QStringLiteral("u")}));
    EXPECT_EQ(repository->stored.mockPortHttp, 1080);
    EXPECT_EQ(repository->stored.mockPortSocks5, 1081);

    runTask(service.resetMockToDefaults());
    const auto defaults = DebugService::defaultMockData();
    EXPECT_EQ(repository->stored.mockIp, defaults.ip);
    EXPECT_EQ(repository->stored.mockUsername, defaults.username);
    EXPECT_EQ(repository->stored.mockPassword, defaults.password);
    EXPECT_EQ(repository->stored.mockPortHttp, 63072);
    EXPECT_EQ(repository->stored.mockPortSocks5, 63073);
}

// The new value shows before it is written and is not taken back when the write throws. The
// flavour switch differs: a refused flavour leaves the old one showing.
TEST_F(DebugServiceTest, FailedWriteReachesTheCallerAfterTheValueShowed)
{
    repository->failWrites = true;
    DebugService service(useCasesOver(repository), flavor);
    EXPECT_THROW(runTask(service.updateIsEnabled(true)), std::runtime_error);
    EXPECT_TRUE(service.isEnabled());
}

// Runs one service, drops it, and checks what a second one reads back through the real repository
// and preferences.
TEST_F(DebugServiceTest, SettingsSurviveARestartOverThePreferencesButTheCoreLogDoesNot)
{
    // Declared first and so destroyed last, after the services and the store that use files in it.
    QTemporaryDir dir;
    auto store = std::make_shared<data::KeyValueStore>(dir.filePath(QStringLiteral("p.json")));
    // The plain and the encrypted preferences share one key-value store, p.json, while the key
    // lies beside it in p.key.
    auto preferences = std::make_shared<data::AppPreferences>(
        store, std::make_shared<data::EncryptedStore>(
                   store, std::make_shared<data::KeyFileStorage>(dir.filePath(QStringLiteral("p.key")))));
    // Hides the fixture's fake of the same name for the rest of this test.
    auto repository = std::make_shared<data::DebugSettingsRepositoryImpl>(
        preferences, std::make_shared<data::ApiBaseUrlSwitcher>(flavor), flavor);
    flavor->setFlavor(Flavor::production);
    {
        DebugService first(useCasesOver(repository), flavor);
        runTask(first.fetchDebugSettings());
        runTask(first.updateIsEnabled(true));
        // No SOCKS5 port is given, so 63073 is expected at the end, next to the stored HTTP port
        // 3128.
        runTask(first.updateMockData({.ip = QStringLiteral("192.0.2.5"),
                                      .password = QStringLiteral("s3cret"),
                                      .portHttp = 3128,
                                      .username = QStringLiteral("dev")}));
        // Turned on so that finding it off in the second service shows it was not carried over.
        first.updateSingBoxLogsEnabled(true);
        runTask(first.switchToOppositeServer());
    }
    // The switch above left develop in the shared flavour object. Back on production, the develop
    // expected at the end can only come from what was stored.
    flavor->setFlavor(Flavor::production);
    // The restart is played by a new service over the same repository; nothing held in the first
    // service's memory can reach it.
    DebugService second(useCasesOver(repository), flavor);
    runTask(second.fetchDebugSettings());
    second.fetchServerFlavor();

    EXPECT_TRUE(second.isEnabled());
    EXPECT_EQ(second.mockIp(), QStringLiteral("192.0.2.5"));
    EXPECT_EQ(second.mockPassword(), QStringLiteral("s3cret"));
    EXPECT_EQ(second.mockUsername(), QStringLiteral("dev"));
    EXPECT_EQ(second.mockPortHttp(), 3128);
    EXPECT_EQ(second.mockPortSocks5(), 63073);
    EXPECT_FALSE(second.isSingBoxLogsEnabled());
    EXPECT_EQ(second.serverFlavor(), Flavor::develop);
}
