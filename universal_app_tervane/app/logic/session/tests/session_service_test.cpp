/*
 * The tests drive a real SessionService over fake repositories, running each coroutine to its end
 * with runTask and then looking at the published state, the stored state and the signals. The
 * first ones cover restoring, the order of storing and publishing, and failed or repeated writes.
 * The last two cover the end of a session: first as a side effect of a state change, then as
 * SessionEnd runs it, with its steps recorded in order.
 */
#include "app/logic/session/session_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/tests/fake_data_container.h"
#include "di/service_use_cases.h"
#include "domain/tests/fake_session_repositories.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace tervane;
using domain::SessionState;
using tervane::testing::runTask;

namespace {

class SessionServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<tervane::testing::FakeSessionRepository> sessionRepository =
        std::make_shared<tervane::testing::FakeSessionRepository>();
    std::shared_ptr<tervane::testing::FakeAuthRepository> authRepository =
        std::make_shared<tervane::testing::FakeAuthRepository>();
    // The lambda reads both repositories while service is being constructed, so they must stay
    // declared above it. The container is gone once the lambda returns; the tests keep the
    // repositories at hand to set what is stored, whether a token exists and whether writes fail.
    app::SessionService service{[this] {
        tervane::testing::FakeDataContainer container;
        container.registerSingleton<domain::SessionRepository>(sessionRepository);
        container.registerSingleton<domain::AuthRepository>(authRepository);
        return app::sessionServiceUseCases(container);
    }()};
};

} // namespace

TEST_F(SessionServiceTest, StartsUnauthorizedWithNoAccessToTheMainScreens)
{
    EXPECT_EQ(service.sessionState(), SessionState::unauthorized);
    EXPECT_FALSE(service.canAccessMainFlow());
}

TEST_F(SessionServiceTest, RestorePublishesAndReturnsTheSameState)
{
    struct Case {
        const char *name;
        std::optional<SessionState> stored;
        bool hasToken;
        SessionState expected;
        bool isAuthenticated;
        bool isGuest;
        bool canAccessMainFlow;
    };
    // The token counts only when nothing is stored: with no stored state, a token gives
    // authenticated and its absence unauthorized. A stored state wins even against the token, as
    // in the last two rows. One service runs through all rows, so each restore starts from the
    // state the row before it published.
    const Case cases[] = {
        {"first start, no token", std::nullopt, false, SessionState::unauthorized, false, false, false},
        {"upgrade with a token", std::nullopt, true, SessionState::authenticated, true, false, true},
        {"stored guest", SessionState::guest, false, SessionState::guest, false, true, true},
        {"stored authenticated", SessionState::authenticated, false, SessionState::authenticated, true, false, true},
        {"stored unauthorized with a token", SessionState::unauthorized, true, SessionState::unauthorized, false, false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sessionRepository->stored = c.stored;
        authRepository->hasToken = c.hasToken;

        EXPECT_EQ(runTask(service.restore()), c.expected);
        EXPECT_EQ(service.sessionState(), c.expected);
        EXPECT_EQ(service.isAuthenticated(), c.isAuthenticated);
        EXPECT_EQ(service.isGuest(), c.isGuest);
        EXPECT_EQ(service.canAccessMainFlow(), c.canAccessMainFlow);
        // For the two rows with nothing stored this shows that restore also saved the state it
        // derived.
        EXPECT_EQ(sessionRepository->stored, c.expected);
    }
}

TEST_F(SessionServiceTest, SettersStoreBeforeTheyPublish)
{
    QList<std::optional<SessionState>> storedWhenPublished;
    // Records what the repository holds at the moment of the signal; were the state published
    // before the save, the entry would be the previous value.
    QObject::connect(&service, &app::SessionService::sessionStateChanged,
                     [&] { storedWhenPublished.append(sessionRepository->stored); });

    // Each call changes the state, so each gives one signal. Starting with setUnauthorized would
    // give none, because the service begins unauthorized.
    runTask(service.enterGuestMode());
    runTask(service.setAuthenticated());
    runTask(service.setUnauthorized());

    EXPECT_EQ(sessionRepository->saves,
              (QList<SessionState>{SessionState::guest, SessionState::authenticated, SessionState::unauthorized}));
    EXPECT_EQ(storedWhenPublished, (QList<std::optional<SessionState>>{SessionState::guest, SessionState::authenticated,
                                                                        SessionState::unauthorized}));
    EXPECT_EQ(service.sessionState(), SessionState::unauthorized);
}

TEST_F(SessionServiceTest, FailedWriteReachesTheCallerAndPublishesNothing)
{
    // Signed in first, while writes still work, so that a wrongly published guest state would
    // show. The spy comes after this change and therefore starts from zero.
    runTask(service.setAuthenticated());
    QSignalSpy changes(&service, &app::SessionService::sessionStateChanged);
    sessionRepository->failWrites = true;

    EXPECT_THROW(runTask(service.enterGuestMode()), std::runtime_error);
    EXPECT_EQ(service.sessionState(), SessionState::authenticated);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SessionServiceTest, PropertiesAreReadableByViews)
{
    runTask(service.enterGuestMode());
    EXPECT_TRUE(service.property("canAccessMainFlow").toBool());
    EXPECT_TRUE(service.property("isGuest").toBool());
    // Reading by name goes through the meta-object, which is the way QML reaches these properties.
    EXPECT_EQ(service.property("sessionState").value<SessionState>(), SessionState::guest);
}

TEST_F(SessionServiceTest, SameStateAgainNotifiesNobody)
{
    runTask(service.enterGuestMode());
    QSignalSpy changes(&service, &app::SessionService::sessionStateChanged);
    // The save use case runs again here; it is publish that stops at the equal state, before any
    // signal.
    runTask(service.enterGuestMode());
    EXPECT_EQ(changes.count(), 0);
}

// A session ends whenever a signed-in or guest session gives way to another state (a guest who
// signs in too); a start that restores a session, or a sign-in from nothing, ends none.
TEST_F(SessionServiceTest, EveryChangeAwayFromASessionEndsIt)
{
    struct Step {
        const char *name;
        std::function<QCoro::Task<>()> change;
        bool ends;
    };
    sessionRepository->stored = SessionState::authenticated;
    // The steps run in order on one service, each starting from the state the one before it left:
    // unauthorized, authenticated, unauthorized, guest, authenticated. The first lambda is itself
    // a coroutine that drops restore's result to fit the common type; its closure has to live
    // until the run is over, which the array sees to.
    const Step steps[] = {
        {"restored signed in", [this]() -> QCoro::Task<> { co_await service.restore(); }, false},
        {"signed out", [this] { return service.setUnauthorized(); }, true},
        {"entered as a guest", [this] { return service.enterGuestMode(); }, false},
        {"the guest signs in", [this] { return service.setAuthenticated(); }, true},
        {"the same state again", [this] { return service.setAuthenticated(); }, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // A new spy for each step, so the count covers that step alone.
        QSignalSpy ended(&service, &app::SessionService::sessionEnded);
        const quint64 before = service.endedSessions();
        runTask(step.change());
        EXPECT_EQ(ended.count(), step.ends ? 1 : 0);
        EXPECT_EQ(service.endedSessions() != before, step.ends);
    }
}

// The one session end announces the end before anything else, so the session's drafts and late
// answers end even when the signed-out state cannot be stored; its sheets close on the way to the
// sign-in page, and the end still gets there.
TEST_F(SessionServiceTest, TheSessionEndAnnouncesItselfEvenWhenTheStateCannotBeStored)
{
    runTask(service.setAuthenticated());
    QStringList steps;
    QObject::connect(&service, &app::SessionService::sessionEnded, [&] { steps << QStringLiteral("ended"); });
    // runEnd skips what is left unset here. Without a settings service nothing counts as erased,
    // which by itself makes the result false.
    app::SessionEnd::Dependencies dependencies;
    dependencies.session = &service;
    dependencies.stopVpn = [&]() -> QCoro::Task<bool> {
        steps << QStringLiteral("vpn stopped");
        co_return true;
    };
    dependencies.closeSessionScreens = [&] { steps << QStringLiteral("sheets closed"); };
    dependencies.go = [&](const QString &path) { steps << path; };
    app::SessionEnd end(std::move(dependencies));
    // Switched on only now, since setAuthenticated above needed a working write.
    sessionRepository->failWrites = true;

    EXPECT_FALSE(runTask(end.endSession()));
    // The sheets close twice: once right after the announcement, and again just before the sign-in
    // page opens, for whatever was opened while the VPN was stopping. "ended" appears once,
    // because the failed write keeps publish from announcing it a second time.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("ended"), QStringLiteral("sheets closed"),
                                  QStringLiteral("vpn stopped"), QStringLiteral("sheets closed"),
                                  QStringLiteral("/login")}));
    EXPECT_EQ(service.sessionState(), SessionState::authenticated) << "not stored, so not published";

    // An end that stays (the account deletion's e-mail-sent dialog says how it went) leaves the
    // sheets open.
    steps.clear();
    EXPECT_FALSE(runTask(end.endSession(app::SessionEnd::Destination::stay)));
    // The end is announced again although the state never changed, since announceEnd does not look
    // at it; with stay, neither the sheets nor the page are touched.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("ended"), QStringLiteral("vpn stopped")}));
}
