// LogoStore: tap counting on a fake clock, the developer password and the flavour switch.
#include "app/debug/logo_store.h"

#include "app/debug/logo_store_factory.h"
#include "app/logic/debug/debug_service.h"
#include "app/debug/tests/fake_debug_settings_repository.h"
#include "app/logic/session/session_service.h"
#include "app/logic/tests/fake_data_container.h"
#include "di/service_use_cases.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "domain/tests/fake_session_repositories.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervane;
using namespace std::chrono_literals;
using app::LogoStore;
using shared::Flavor;
using tervane::testing::FakeClock;
using tervane::testing::runTask;

namespace {

// Has capitals and an inner blank, so the lower-case variant below really is a different password.
const QString password = QStringLiteral("Open-Sesame 7");

// Lower-case hex SHA-256 of the UTF-8 bytes, the form in which the password check is given its
// expected value.
QString digestOf(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

class LogoStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the fake's flavour delay on the test's clock, so a save stays unfinished until the
        // test advances it.
        debugRepository->clock = &clock;
        container.registerSingleton<app::DebugService>(debugService);
        container.registerSingleton<app::SessionService>(session);
        // The test's password in place of the build's.
        container.registerSingleton<domain::VerifyDevPasswordUseCase>(
            std::make_shared<domain::VerifyDevPasswordUseCase>(digestOf(password)));
        factory.reset(app::makeLogoStoreFactory({.locator = &container, .clock = &clock}));
        // A plain pointer that the fixture never deletes; stores created with a null argument are
        // held in a unique_ptr by the test instead.
        store = factory->create(factory.get());
    }

    // Taps at the given offsets from the start of the test, in milliseconds.
    void tapAt(std::initializer_list<qint64> offsets)
    {
        for (const qint64 offset : offsets) {
            // Offsets are absolute and the elapsed time is kept between calls, so they must not
            // decrease within a test: after a tap at 40, an offset of 50 advances the clock by 10
            // ms.
            clock.advance(std::chrono::milliseconds(offset - _elapsedMs));
            _elapsedMs = offset;
            store->registerLogoTap();
        }
    }

    static void settle()
    {
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents();
    }

    // Declared before everything that holds a pointer to it, so it is destroyed after them.
    FakeClock clock;
    std::shared_ptr<tervane::testing::FakeDebugSettingsRepository> debugRepository =
        std::make_shared<tervane::testing::FakeDebugSettingsRepository>();
    std::shared_ptr<tervane::testing::FakeSessionRepository> sessions =
        std::make_shared<tervane::testing::FakeSessionRepository>();
    std::shared_ptr<tervane::testing::FakeAuthRepository> auth = std::make_shared<tervane::testing::FakeAuthRepository>();
    // The program's use cases over the fakes above, the services and the test's password check.
    tervane::testing::FakeDataContainer container;
    // Shared with the debug service, so the tests can read here which flavour is in force after a
    // switch.
    std::shared_ptr<shared::RuntimeFlavor> flavor = std::make_shared<shared::RuntimeFlavor>(Flavor::production);
    // Member initialisers run in declaration order. This one and the session's fill and read the
    // container, so the container and the fake repositories must stay above them.
    std::shared_ptr<app::DebugService> debugService = std::make_shared<app::DebugService>(
        app::debugServiceUseCases(container.provide<domain::DebugSettingsRepository>(debugRepository)), flavor);
    std::shared_ptr<app::SessionService> session = std::make_shared<app::SessionService>(app::sessionServiceUseCases(
        container.provide<domain::SessionRepository>(sessions).provide<domain::AuthRepository>(auth)));
    std::unique_ptr<app::LogoStoreFactory> factory;
    LogoStore *store = nullptr;

private:
    qint64 _elapsedMs = 0;
};

} // namespace

TEST_F(LogoStoreTest, FiveTapsWithinThreeSecondsOfTheFirstOpenTheDialog)
{
    struct Case {
        const char *name;
        QList<qint64> taps;
        bool opens;
        qint64 count;
    };
    // The window is closed at 3000 ms: a fifth tap at 3000 opens, while one at 3001 becomes tap 1
    // of a new series. In the last case 0, 2000 and 2900 make three taps, 3200 lies outside the
    // window and starts again at 1, and 3300 makes 2. Opening resets the count, hence 0 in the
    // first two.
    const Case cases[] = {
        {"five quick taps", {0, 100, 200, 300, 400}, true, 0},
        {"the fifth exactly at the window's end", {0, 1000, 2000, 2500, 3000}, true, 0},
        {"the fifth just after starts a new series", {0, 1000, 2000, 2500, 3001}, false, 1},
        {"four taps, a pause, one tap", {0, 100, 200, 300, 3500}, false, 1},
        {"the window runs from the first tap, not the last", {0, 2000, 2900, 3200, 3300}, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so no taps carry over. The clock is shared and runs on, which
        // is why times are taken relative to the start of the case.
        const std::unique_ptr<LogoStore> fresh(factory->create(nullptr));
        const qint64 start = clock.now().toMSecsSinceEpoch();
        qint64 elapsed = 0;
        for (const qint64 offset : c.taps) {
            clock.advance(std::chrono::milliseconds(offset - elapsed));
            elapsed = offset;
            fresh->registerLogoTap();
        }
        EXPECT_EQ(fresh->isDialogOpen(), c.opens);
        EXPECT_EQ(fresh->tapCount(), c.count);
        EXPECT_EQ(clock.now().toMSecsSinceEpoch() - start, elapsed);
    }
}

TEST_F(LogoStoreTest, TapsWhileOpenAreIgnoredAndClosingAllowsAnotherOpening)
{
    tapAt({0, 10, 20, 30, 40});
    ASSERT_TRUE(store->isDialogOpen());
    tapAt({50, 60, 70});
    // The opening reset the count to 0 and the three taps made while the dialog was open did not
    // add to it.
    EXPECT_EQ(store->tapCount(), 0);

    QSignalSpy opened(store, &LogoStore::isDialogOpenChanged);
    store->closeDialog();
    EXPECT_FALSE(store->isDialogOpen());
    tapAt({100, 110, 120, 130, 140});
    EXPECT_TRUE(store->isDialogOpen());
    // The spy was attached after the first opening, so it sees the closing and the second opening.
    EXPECT_EQ(opened.count(), 2);
}

TEST_F(LogoStoreTest, PasswordMustMatchExactly)
{
    struct Case {
        QString typed;
        bool accepted;
    };
    // The cases run on one store in this order: the right password comes first, so the wrong one
    // after it must also take the verification away again.
    const Case cases[] = {
        {password, true},
        {QLatin1Char(' ') + password, false},
        {password + QLatin1Char(' '), false},
        {password.toLower(), false},
        {QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        store->verifyPassword(c.typed);
        EXPECT_EQ(store->isPasswordVerified(), c.accepted);
        EXPECT_EQ(store->hasPasswordError(), !c.accepted);
    }

    QSignalSpy error(store, &LogoStore::hasPasswordErrorChanged);
    store->clearPasswordError();
    // The last case left the error set; the first call clears it and signals, the second changes
    // nothing and must stay silent.
    store->clearPasswordError();
    EXPECT_FALSE(store->hasPasswordError());
    EXPECT_EQ(error.count(), 1);
}

TEST_F(LogoStoreTest, ClosingLocksTheNextOpeningButKeepsAStoredDeveloperMode)
{
    tapAt({0, 1, 2, 3, 4});
    store->verifyPassword(password);
    // Developer mode is kept by the service, apart from the dialog's own state, so closing resets
    // the password but not this.
    runTask(debugService->updateIsEnabled(true));
    store->closeDialog();
    EXPECT_FALSE(store->isPasswordVerified());
    EXPECT_FALSE(store->hasPasswordError());
    EXPECT_FALSE(store->hasSwitchServerError());
    EXPECT_TRUE(debugService->isEnabled());
}

TEST_F(LogoStoreTest, SwitchTogglesTheFlavourAndClearsAnEarlierError)
{
    EXPECT_TRUE(store->isUsingProdServer());
    // The fake now answers false without storing the flavour. The switch must then report an
    // error, drop its running flag and leave both the store and the runtime flavour on production.
    debugRepository->refuseFlavor = true;
    runTask(store->switchServerAsync());
    EXPECT_TRUE(store->hasSwitchServerError());
    EXPECT_FALSE(store->isSwitchingServer());
    EXPECT_TRUE(store->isUsingProdServer());
    EXPECT_EQ(flavor->flavor(), Flavor::production);

    debugRepository->refuseFlavor = false;
    // Attached after the refused attempt, so the single signal belongs to the successful switch.
    QSignalSpy prod(store, &LogoStore::isUsingProdServerChanged);
    runTask(store->switchServerAsync());
    EXPECT_FALSE(store->hasSwitchServerError());
    EXPECT_FALSE(store->isUsingProdServer());
    EXPECT_EQ(flavor->flavor(), Flavor::develop);
    EXPECT_EQ(prod.count(), 1);
}

TEST_F(LogoStoreTest, NoSwitchWhileSignedInOrWhileOneRuns)
{
    runTask(session->setAuthenticated());
    EXPECT_FALSE(store->canSwitchServer());
    runTask(store->switchServerAsync());
    // The fake notes a flavour as soon as it is asked to save one, so an empty list means the
    // signed-in switch never got that far.
    EXPECT_TRUE(debugRepository->flavorWrites.isEmpty());
    EXPECT_FALSE(store->isSwitchingServer());

    runTask(session->enterGuestMode());
    EXPECT_TRUE(store->canSwitchServer());
    // Holds the save in a sleep on the fake clock, which keeps the first switch running while the
    // checks below are made.
    debugRepository->flavorDelay = 1000ms;
    store->switchServer();
    settle();
    EXPECT_TRUE(store->isSwitchingServer());
    // Completes although the clock stands still, since a second switch returns without starting a
    // save; the write count stays at 1.
    runTask(store->switchServerAsync());
    EXPECT_EQ(debugRepository->flavorWrites.size(), 1);

    // Closing the dialog meanwhile leaves the running switch's flag alone.
    store->closeDialog();
    EXPECT_TRUE(store->isSwitchingServer());
    // Ends the fake's sleep. The switch then finishes and takes effect even though the dialog was
    // closed in between.
    clock.advance(1000ms);
    settle();
    EXPECT_FALSE(store->isSwitchingServer());
    EXPECT_FALSE(store->isUsingProdServer());
}
