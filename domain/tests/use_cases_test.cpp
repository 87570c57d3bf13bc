/*
 * Checks three use cases: restoring the session state, verifying the developer password and
 * fetching a page of ticket messages. Where a use case returns a task, runTask drives it to its
 * end and hands back the result or lets the exception through, so the tests read as synchronous
 * code. Each test builds its own objects, so none depends on another.
 */
#include "domain/tests/fake_session_repositories.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/tickets/fetch_ticket_messages_use_case.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

using namespace tervane::domain;
using tervane::testing::FakeAuthRepository;
using tervane::testing::FakeSessionRepository;
using tervane::testing::runTask;

TEST(RestoreSessionStateUseCaseTest, StoredStateWinsElseDerivedFromTokenAndStored)
{
    struct Case {
        const char *name;
        std::optional<SessionState> stored;
        bool hasToken;
        SessionState expected;
        // True when the state has to be worked out from the token, which costs one token query and
        // one save; false means neither happens.
        bool derives;
    };
    // The last three rows set the stored state against the token: a stored guest stays guest
    // although a token exists, and a stored authenticated stays so without one.
    const Case cases[] = {
        {"nothing stored, no token", std::nullopt, false, SessionState::unauthorized, true},
        {"nothing stored, token (upgrade)", std::nullopt, true, SessionState::authenticated, true},
        {"stored guest, token", SessionState::guest, true, SessionState::guest, false},
        {"stored unauthorized, token", SessionState::unauthorized, true, SessionState::unauthorized, false},
        {"stored authenticated, no token", SessionState::authenticated, false, SessionState::authenticated, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each row keep the query counter and the list of saves from carrying over.
        auto session = std::make_shared<FakeSessionRepository>();
        auto auth = std::make_shared<FakeAuthRepository>();
        session->stored = c.stored;
        auth->hasToken = c.hasToken;

        // The temporary use case lives until the end of the full expression, so it outlasts
        // runTask.
        const SessionState state = runTask(RestoreSessionStateUseCase(session, auth).execute());

        EXPECT_EQ(state, c.expected);
        EXPECT_EQ(auth->isAuthQueries, c.derives ? 1 : 0);
        EXPECT_EQ(session->saves, c.derives ? QList<SessionState>{c.expected} : QList<SessionState>{});
    }
}

TEST(RestoreSessionStateUseCaseTest, FailedWriteOfTheDerivedStateReachesTheCaller)
{
    auto session = std::make_shared<FakeSessionRepository>();
    session->failWrites = true;
    // With nothing stored and no token, unauthorized is derived and its save throws, so execute()
    // must not return a state.
    RestoreSessionStateUseCase useCase(session, std::make_shared<FakeAuthRepository>());
    EXPECT_THROW(runTask(useCase.execute()), std::runtime_error);
}

TEST(VerifyDevPasswordUseCaseTest, ExactLowerCaseDigestOfTheTypedTextOnly)
{
    // The use case hashes the UTF-8 bytes of the typed text, so this literal must hold the same
    // bytes; toHex() gives lower-case digits.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("Пароль-42"), QCryptographicHash::Sha256).toHex());
    const VerifyDevPasswordUseCase useCase(digest);
    EXPECT_TRUE(useCase.execute(QStringLiteral("Пароль-42")));
    // Nothing is trimmed or case-folded before hashing: a trailing space, a small first letter and
    // an empty text each fail.
    EXPECT_FALSE(useCase.execute(QStringLiteral("Пароль-42 ")));
    EXPECT_FALSE(useCase.execute(QStringLiteral("пароль-42")));
    EXPECT_FALSE(useCase.execute(QString()));

    const VerifyDevPasswordUseCase upperCase(digest.toUpper());
    EXPECT_FALSE(upperCase.execute(QStringLiteral("Пароль-42")));
}

namespace {
// Keeps the arguments of the latest fetchTicketMessages call and answers with one message; the
// other overrides just satisfy the interface.
class RecordingTicketsRepository final : public TicketsRepository {
public:
    // Starting at -1 keeps "not called" apart from a real argument such as offset 0.
    qint64 ticketId = -1;
    qint64 limit = -1;
    qint64 offset = -1;

    QCoro::Task<tervane::shared::Result<QList<MessageModel>>> fetchTicketMessages(qint64 id, qint64 l,
                                                                                   qint64 o) override
    {
        ticketId = id;
        limit = l;
        offset = o;
        co_return QList<MessageModel>{MessageModel{.id = 1}};
    }
    QCoro::Task<tervane::shared::Result<TicketListModel>> fetchTickets(QueryMap) override
    {
        co_return TicketListModel{};
    }
    QCoro::Task<tervane::shared::Result<TicketModel>> createTicket(CreateTicketModel) override
    {
        co_return TicketModel{};
    }
    QCoro::Task<tervane::shared::Result<bool>> createTicketMessage(qint64, CreateTicketMessageModel) override
    {
        co_return true;
    }
    QCoro::Task<tervane::shared::Result<bool>> markTicketMessagesViewed(qint64, qint64) override { co_return true; }
};
} // namespace

TEST(FetchTicketMessagesUseCaseTest, AsksForPagesOfOneHundredAtTheOffset)
{
    auto repository = std::make_shared<RecordingTicketsRepository>();
    const auto result = runTask(FetchTicketMessagesUseCase(repository).execute(77, 200));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->size(), 1);
    EXPECT_EQ(repository->ticketId, 77);
    // The caller gives no limit, so 100 comes from the use case; 77, 100 and 200 all differ, so
    // swapped arguments would show.
    EXPECT_EQ(repository->limit, 100);
    EXPECT_EQ(repository->offset, 200);
}
