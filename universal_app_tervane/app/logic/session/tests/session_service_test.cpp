#include "app/logic/tests/use_case_set.h"
#include "app/logic/session/session_service.h"
#include "domain/tests/fake_session_repositories.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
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
    app::SessionService service{(tervane::testing::UseCaseSet{
        .restoreSessionStateUseCase =
            std::make_shared<domain::RestoreSessionStateUseCase>(sessionRepository, authRepository),
        .saveSessionStateUseCase = std::make_shared<domain::SaveSessionStateUseCase>(sessionRepository),
    })};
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
        EXPECT_EQ(sessionRepository->stored, c.expected);
    }
}

TEST_F(SessionServiceTest, SettersStoreBeforeTheyPublish)
{
    QList<std::optional<SessionState>> storedWhenPublished;
    QObject::connect(&service, &app::SessionService::sessionStateChanged,
                     [&] { storedWhenPublished.append(sessionRepository->stored); });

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
    EXPECT_EQ(service.property("sessionState").value<SessionState>(), SessionState::guest);
}

TEST_F(SessionServiceTest, SameStateAgainNotifiesNobody)
{
    runTask(service.enterGuestMode());
    QSignalSpy changes(&service, &app::SessionService::sessionStateChanged);
    runTask(service.enterGuestMode());
    EXPECT_EQ(changes.count(), 0);
}
