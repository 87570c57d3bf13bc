// The session ends at once, whatever is in flight, over the program's own container and main
// shell, the fake web API, the test daemon and the fake pkexec: a password prompt nobody answers,
// a core still starting, either half of a switch from an own proxy to a bought one, an adoption
// being checked, a second request to end the session, a failed re-login on a silent load.
#include "app/logic/auth/auth_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "app/shell/app_lifecycle_reactor.h"
#include "app/shell/shell_scope.h"
#include "di/request_handler_wiring.h"
#include "di/shell_providers.h"
#include "router/app_routes.h"
#include "router/pages.h"
#include "router/router.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/run_task.h"
#include "vpn/core/proxy_vpn_core.h"
#include "vpn/core/singbox_core_client.h"
#include "testing/program/own_proxies.h"
#include "testing/program/program_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using namespace tervane::app;
using shared::StateProxy;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;
using tervane::testing::runTask;

namespace {

// The program's world with the main shell built by its own providers, as the window builds it
// after sign-in: the proxy store is the one the shell makes and the session's VPN attaches to.
class SessionEndInFlightTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(openProgram(addSecondAccount)); }
    // The main shell the sign-in opened, or the next window's, made afresh once it was dropped.
    void buildMainShell()
    {
        if (!mainShell)
            makeMainShell();
        proxies = mainShell->lookup<ProxyStore>();
        ASSERT_NE(proxies, nullptr);
    }

    // As the window drops the main shell: its stores go, the VPN keeps running.
    void dropMainShell() override
    {
        if (!mainShell)
            return;
        ProgramTest::dropMainShell();
        proxies = nullptr;
        tervane::testing::waitForAnswers(*clock);
    }

    void connect() { ProgramTest::connect(*proxies); }

    domain::LocalProxyModel addOwnProxy()
    {
        const auto local = tervane::testing::homeRouter(tervane::testing::formStamp(clock->now()));
        return runTask(locator().get<ProxyService>()->createLocalProxy(local, QStringLiteral("Lp-9fQz7wX2mK4t")));
    }

    [[nodiscard]] std::size_t starts() const { return daemon.calls(QStringLiteral("StartService")).size(); }
    [[nodiscard]] std::size_t stops() const { return daemon.calls(QStringLiteral("StopService")).size(); }

    // Ends the session as sign-out does and waits for it, never for the person.
    void signOut()
    {
        const auto ended = tervane::testing::start(locator().get<SessionEnd>()->endSession());
        ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] { return ended->done; }))
            << "the session's end waits for something in flight";
        ended->rethrow();
        EXPECT_EQ(router()->location(), QStringLiteral("/login"));
        EXPECT_EQ(locator().get<SessionService>()->sessionState(), domain::SessionState::unauthorized);
    }

    ProxyStore *proxies = nullptr;
};

} // namespace

TEST_F(SessionEndInFlightTest, SigningOutWhileThePasswordPromptIsOpenEndsAtOnceAndStartsNothing)
{
    signIn();
    // The service is stopped, so the connect asks for the system password; nobody answers.
    daemon.killService();
    daemon.holdPkexec();
    buildMainShell();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));
    const auto connecting = tervane::testing::start(proxies->onTapMainButtonAsync());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return daemon.heldPkexecPid().has_value(); }));
    const qint64 prompt = *daemon.heldPkexecPid();

    signOut();

    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !tervane::testing::FakeDaemon::processExists(prompt); }))
        << "the prompt's process is ended";
    EXPECT_TRUE(connecting->done);
    // The person approves afterwards: nothing of it runs.
    daemon.releasePkexec();
    dropMainShell();
    runFor(30s);
    EXPECT_EQ(starts(), 0U);
    EXPECT_EQ(daemon.pkexecCalls().size(), 1);
    EXPECT_FALSE(daemon.servicePid().has_value()) << "the service was never started";
}

// The session ends while the connect still asks the daemon program whether its service runs, before
// any prompt: the probe is ended, and no prompt opens afterwards for the ended session.
TEST_F(SessionEndInFlightTest, SigningOutDuringTheServiceProbeOpensNoPromptAfterwards)
{
    signIn();
    // The service is stopped, so the connect would ask for the system password after its probe;
    // the probe does not answer.
    daemon.killService();
    buildMainShell();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));
    daemon.setKnobs({{"probeHang", true}});
    const std::size_t commandsBefore = daemon.events(QStringLiteral("command")).size();
    const auto connecting = tervane::testing::start(proxies->onTapMainButtonAsync());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] {
        return daemon.events(QStringLiteral("command")).size() > commandsBefore;
    })) << "the connect never probed the service";
    // Only the connect's probe hangs; the session's end asks afresh.
    daemon.setKnobs(nlohmann::json::object());

    signOut();

    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return connecting->done; })) << "the connect waits for its probe";
    dropMainShell();
    runFor(30s);
    EXPECT_EQ(daemon.pkexecCalls(), QList<QStringList>()) << "a prompt opened for the ended session";
    EXPECT_EQ(starts(), 0U);
    EXPECT_FALSE(daemon.servicePid().has_value()) << "the service was never started";
}

// Whatever is on its way when the session ends, the daemon ends stopped and nothing is started
// for the ended session.
TEST_F(SessionEndInFlightTest, SigningOutDuringAnythingInFlightLeavesTheDaemonStopped)
{
    enum class Moment { fetchingConfiguration, startingCore, switchsDisconnectHalf, switchsConnectHalf, adoptionCheck };
    struct Case {
        const char *name;
        Moment moment;
    };
    const Case cases[] = {
        {"a connect still fetching the account's proxies", Moment::fetchingConfiguration},
        {"a core that is still starting", Moment::startingCore},
        {"the disconnect half of an own-to-bought switch", Moment::switchsDisconnectHalf},
        {"the connect half of an own-to-bought switch", Moment::switchsConnectHalf},
        {"an adoption being checked", Moment::adoptionCheck},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        daemon.setKnobs(nlohmann::json::object());
        ASSERT_NO_FATAL_FAILURE(signIn());
        const domain::ProxyModel bought = locator().get<ProxyService>()->proxyList().first();
        ASSERT_NO_FATAL_FAILURE(buildMainShell());
        std::size_t startsBefore = 0;
        std::shared_ptr<tervane::testing::Outcome<void>> inFlight;
        switch (c.moment) {
        case Moment::fetchingConfiguration:
            ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));
            api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/proxies")).count(1));
            startsBefore = starts();
            inFlight = tervane::testing::start(proxies->onTapMainButtonAsync());
            ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return api.heldCount() > 0; }));
            break;
        case Moment::startingCore:
            daemon.setKnobs({{"startDelayMs", 300}});
            ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));
            startsBefore = starts();
            inFlight = tervane::testing::start(proxies->onTapMainButtonAsync());
            ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return starts() > startsBefore; }));
            startsBefore = starts();
            break;
        case Moment::switchsDisconnectHalf:
        case Moment::switchsConnectHalf: {
            proxies->selectLocalProxy(addOwnProxy());
            ASSERT_NO_FATAL_FAILURE(connect());
            if (c.moment == Moment::switchsDisconnectHalf) {
                daemon.setKnobs({{"stopDelayMs", 300}});
                const std::size_t stopsBefore = stops();
                inFlight = tervane::testing::start(proxies->selectCurrentProxyAsync(bought));
                ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return stops() > stopsBefore; }));
            } else {
                daemon.setKnobs({{"startDelayMs", 300}});
                const std::size_t before = starts();
                inFlight = tervane::testing::start(proxies->selectCurrentProxyAsync(bought));
                ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return starts() > before; }));
            }
            startsBefore = starts();
            break;
        }
        case Moment::adoptionCheck:
            ASSERT_NO_FATAL_FAILURE(connect());
            dropMainShell();
            ASSERT_TRUE(daemonRuns()) << "dropping the shell leaves the VPN running";
            // The next window's store checks whether a VPN runs; the session ends meanwhile.
            ASSERT_NO_FATAL_FAILURE(buildMainShell());
            startsBefore = starts();
            break;
        }

        ASSERT_NO_FATAL_FAILURE(signOut());
        // The account's proxies arrive after the session ended.
        api.releaseHeld();
        if (inFlight) {
            ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return inFlight->done; }));
        }
        dropMainShell();
        runFor(30s);
        EXPECT_FALSE(daemonRuns()) << "no VPN runs for the ended session";
        EXPECT_EQ(starts(), startsBefore) << "nothing was started after the session ended";
    }
}

// The connect tab stays on screen until the window drops the main shell; an own proxy needs no
// session, yet a tap there after sign-out connects nothing.
TEST_F(SessionEndInFlightTest, ATapAfterTheSessionEndedConnectsNothingEvenThroughAnOwnProxy)
{
    signIn();
    buildMainShell();
    proxies->selectLocalProxy(addOwnProxy());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));

    signOut();
    finish(proxies->onTapMainButtonAsync());
    runFor(3s);
    EXPECT_EQ(starts(), 0U);
    EXPECT_NE(proxies->stateProxy(), StateProxy::on);
    EXPECT_FALSE(daemonRuns());
}

TEST_F(SessionEndInFlightTest, ASecondRequestToEndTheSessionWaitsForTheFirstAndSharesItsResult)
{
    signIn();
    buildMainShell();
    connect();
    // The VPN takes a while to stop, so the first end is still running when the second comes.
    daemon.setKnobs({{"stopDelayMs", 300}});
    const auto end = locator().get<SessionEnd>();
    const auto first = tervane::testing::start(end->endSession(SessionEnd::Destination::stay));
    const auto second = tervane::testing::start(end->endSession());
    EXPECT_FALSE(second->done) << "nothing is erased yet, so the second end cannot say done";
    ASSERT_TRUE(tervane::testing::driveWithin(*clock, sessionEndLimit, [&] { return first->done && second->done; }))
        << "the session's ends wait for the VPN's stop";
    first->rethrow();
    second->rethrow();
    EXPECT_EQ(*second->value, *first->value);
    EXPECT_TRUE(*first->value) << errors.join(u'\n').toStdString();
    EXPECT_EQ(locator().get<SessionService>()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_EQ(router()->location(), QStringLiteral("/login")) << "the second end asked for the sign-in page";
    EXPECT_FALSE(daemonRuns());
}

TEST_F(SessionEndInFlightTest, AFailedReloginOnASilentLoadEndsTheSessionAndSaysSoOnce)
{
    // The program's reporting: snack bars recorded, a failed re-login ends the session.
    QStringList shown;
    reporting = programRequestHandlerDependencies(locator(), navigation(), *clock);
    reporting.showErrorSnackBar = [&shown](const QString &text, int) { shown << text; };
    signIn();
    buildMainShell();
    runFor(5s);
    shown.clear();

    // Another message has just been shown; then the server forgets the session and the password.
    locator().get<NetworkRequestHandler>()->reportFailure(
        shared::RemoteException(shared::RemoteExceptionKind::noInternet), HandleOptions());
    api.state().expireAccessTokens();
    api.state().findAccount(QString::fromLatin1(FakeApiState::sampleEmail))->password = QStringLiteral("changed");
    // Two silent paged loads fail together.
    const auto service = locator().get<ProxyService>();
    const auto first = tervane::testing::start(service->fetchMtProxies());
    const auto second = tervane::testing::start(service->fetchMtProxies());
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] {
        return first->done && second->done
            && locator().get<SessionService>()->sessionState() == domain::SessionState::unauthorized;
    })) << "the session ends";
    runFor(5s);
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("No internet connection"),
                                  QStringLiteral("Session expired. Please log in again")}));
}

// A window event that lands while the main shell goes at sign-out finds the shell gone.
TEST_F(SessionEndInFlightTest, TheLifecycleReactorOutlivingItsShellReadsNothingFreed)
{
    signIn();
    buildMainShell();
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return proxies->stateProxy() == StateProxy::off; }));
    auto *settings = mainShell->lookup<SettingsStore>();
    ASSERT_NE(settings, nullptr);
    QPointer<AppLifecycleReactor> reactor
        = mainShell->lookup<AppLifecycleReactor>();
    ASSERT_NE(reactor, nullptr);
    // The scope goes; the reactor is deleted only when the event loop runs again.
    mainShell.reset();
    proxies = nullptr;
    ASSERT_FALSE(reactor.isNull());
    reactor->didChangeAppLifecycleState(AppLifecycleState::paused);
    reactor->didChangeAppLifecycleState(AppLifecycleState::resumed);
    tervane::testing::waitForAnswers(*clock);
    // The event loop's turn that deletes what the shell left: outside a running loop, posted
    // deletions wait for one (waitForAnswers runs none when nothing is pending).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reactor.isNull());
}
