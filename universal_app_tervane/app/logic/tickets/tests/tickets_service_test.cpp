// TicketsService over a scripted tickets API: paging and merging of the ticket list, the first
// page replacing the list, sign-out, message pages with their viewed mark, and new tickets.
#include "app/logic/tickets/tickets_service.h"

#include "app/logic/tickets/tests/tickets_fakes.h"
#include "app/logic/tickets/tickets_merge.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::testing::tickets;
using namespace std::chrono_literals;
using app::TicketsService;
using domain::TicketState;

namespace {

// Holds one world per test and turns the service's coroutines into plain calls: each helper wraps
// a task, has world.finish drive it to its end and returns the answer. A helper therefore suits
// requests that may run alone; tests in which two requests overlap start the tasks themselves and
// finish them in the order they need.
class TicketsServiceTest : public ::testing::Test {
protected:
    bool fetch(bool isClear = false)
    {
        std::optional<bool> result;
        // The wrapper takes the task and the result slot as parameters, so the task is moved into
        // the coroutine's own frame. The slot is a reference to the local above, which stays valid
        // because finish is waited for before the helper returns.
        world.finish([](QCoro::Task<bool> task, std::optional<bool> &out) -> QCoro::Task<> {
            out = co_await std::move(task);
        }(service.fetchTickets(isClear), result));
        // Dereferencing needs the wrapper to have got past its co_await; the optional starts empty
        // so that "no answer yet" is distinct from false.
        return *result;
    }
    // The page, or nothing when it failed.
    std::optional<QList<domain::MessageModel>> pageOf(qint64 ticketId, qint64 offset = 0)
    {
        std::optional<QList<domain::MessageModel>> result;
        world.finish([](QCoro::Task<std::optional<QList<domain::MessageModel>>> task,
                        std::optional<QList<domain::MessageModel>> &out) -> QCoro::Task<> {
            out = co_await std::move(task);
        }(service.messagesByTicketId(ticketId, offset), result));
        return result;
    }
    // Folds a failed page into an empty list. A test that has to tell the two apart must call
    // pageOf, as the one for viewed tickets does.
    QList<domain::MessageModel> messagesOf(qint64 ticketId, qint64 offset = 0)
    {
        return pageOf(ticketId, offset).value_or(QList<domain::MessageModel>{});
    }
    bool create(domain::CreateTicketModel model)
    {
        std::optional<bool> result;
        world.finish([](QCoro::Task<bool> task, std::optional<bool> &out) -> QCoro::Task<> {
            out = co_await std::move(task);
        }(service.createTicket(std::move(model)), result));
        return *result;
    }

    // Declared before the reference below, which binds to the service the world owns; members are
    // initialised in declaration order, so swapping the two would read a world that does not exist
    // yet.
    TicketsWorld world;
    TicketsService &service = *world.service;
};

// With 99 tickets the first request fills a page of 50 and the second brings 49. That page is one
// short of full, which is what turns isMoreTickets off without a third request.
TEST_F(TicketsServiceTest, PagesOfFiftyAskForMoreUntilAShortPage)
{
    world.server->tickets = ticketRange(1, 99);
    world.finish(service.init());
    EXPECT_EQ(service.tickets().size(), 50);
    EXPECT_TRUE(service.isMoreTickets());
    EXPECT_FALSE(service.isInitTickets());

    EXPECT_TRUE(fetch());
    EXPECT_EQ(idsOf(service.tickets()), idsOf(ticketRange(1, 99)));
    EXPECT_FALSE(service.isMoreTickets());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")),
              (QStringList{QStringLiteral("tickets 50/0"), QStringLiteral("tickets 50/50")}));
}

TEST_F(TicketsServiceTest, APageMergesRepeatedTicketsInPlaceAndStillCountsThem)
{
    // Scripted pages let the second one repeat ticket 2, as happens when the server's list shifts
    // between two requests. Ticket 2 keeps its place and takes the new name, while 4 is appended.
    world.server->pages = {ticketRange(1, 3), {ticket(2, QStringLiteral("renamed")), ticket(4)}};
    world.finish(service.init());
    // The page of three was already short, yet this call still asks the server: fetchTickets does
    // not consult isMoreTickets itself, so that check is up to its caller.
    EXPECT_TRUE(fetch());
    EXPECT_EQ(idsOf(service.tickets()), (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(service.tickets()[1].name, QStringLiteral("renamed"));
    // Three plus two received: the next page starts at 5.
    world.server->pages = {{}};
    // The answer is of no interest here; the call is made for the offset it writes to the journal.
    // An offset taken from the list's size would be 4, not 5.
    fetch();
    EXPECT_EQ(world.server->journal.last(), QStringLiteral("tickets 50/5"));
}

TEST_F(TicketsServiceTest, AFirstPageReplacesTheListWithoutEmptyingItFirst)
{
    world.server->tickets = ticketRange(1, 5);
    world.finish(service.init());
    world.server->tickets = ticketRange(10, 2);

    QList<qsizetype> sizesSeen;
    // Records the list's size at each change signal. If the reload emptied the list before filling
    // it, the record would be 0 then 2 and a view would flicker; a single 2 shows that the old
    // tickets were swapped for the new in one step.
    QObject::connect(&service, &TicketsService::ticketsChanged,
                     [this, &sizesSeen] { sizesSeen << service.tickets().size(); });
    world.finish(service.init());
    EXPECT_EQ(idsOf(service.tickets()), (QList<qint64>{10, 11}));
    EXPECT_EQ(sizesSeen, (QList<qsizetype>{2}));

    // A failed first load keeps what was there, and paging can go on from it.
    world.server->failing << QStringLiteral("tickets");
    world.finish(service.init());
    EXPECT_EQ(idsOf(service.tickets()), (QList<qint64>{10, 11}));
    // Two tickets had come with the last good page, so no further page was expected, and the
    // failure leaves that as it was. The loading flag still has to drop, and the failure raises no
    // snack bar, unlike a failed creation.
    EXPECT_FALSE(service.isMoreTickets());
    EXPECT_FALSE(service.isInitTickets());
    EXPECT_TRUE(world.errorSnackBars.isEmpty());
}

TEST_F(TicketsServiceTest, ASecondPageRequestWhileOneRunsAsksNothing)
{
    world.server->tickets = ticketRange(1, 120);
    // The delay holds the first request on the clock, so that the second one meets it while it is
    // still running.
    world.server->delays.insert(QStringLiteral("tickets"), 100ms);
    auto first = service.fetchTickets();
    // A settle without moving the clock brings the first request as far as the server's journal
    // but not to its answer. The check after it makes sure of the overlap before the second call.
    world.settle();
    EXPECT_FALSE(world.server->journal.isEmpty());
    // Also a clearing request is not queued.
    bool second = true;
    // The slot starts as true, so the false expected below can come only from the refused call.
    world.finish([](QCoro::Task<bool> task, bool &out) -> QCoro::Task<> { out = co_await std::move(task); }(
                     service.fetchTickets(true), second));
    EXPECT_FALSE(second);
    // The first request must survive the refusal: it still delivers its 50 tickets, so the
    // turned-down clearing call has neither emptied the list nor cancelled the page.
    world.finish([](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(first)));
    EXPECT_EQ(world.server->journal, QStringList{QStringLiteral("tickets 50/0")});
    EXPECT_EQ(service.tickets().size(), 50);
}

TEST_F(TicketsServiceTest, SignOutForgetsTheTicketsAndDropsAPageUnderWay)
{
    world.server->tickets = ticketRange(1, 60);
    world.finish(service.init());
    world.server->delays.insert(QStringLiteral("tickets"), 100ms);
    bool arrived = true;
    // The task has to be a parameter rather than a capture: this lambda object is gone at the end
    // of the statement, while the coroutine goes on running and may only use what is in its frame
    // or outlives it.
    auto late = [](QCoro::Task<bool> task, bool &out) -> QCoro::Task<> { out = co_await std::move(task); }(
        service.fetchTickets(), arrived);
    world.settle();

    // Clearing happens while the second page waits on the clock. The list empties at once and
    // paging goes back to its starting state, with more tickets expected.
    service.clearData();
    EXPECT_TRUE(service.tickets().isEmpty());
    EXPECT_TRUE(service.isMoreTickets());
    // The page of ten now arrives for an account that has left. It must report false and add
    // nothing, or the next user would see someone else's tickets.
    world.finish(std::move(late));
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(service.tickets().isEmpty());

    // The next account starts from the first page.
    world.server->delays.clear();
    // The offset stood at 50 after the first page. Asking for "50/0" shows that the sign-out reset
    // it and that the dropped page did not count towards it.
    EXPECT_TRUE(fetch());
    EXPECT_EQ(world.server->journal.last(), QStringLiteral("tickets 50/0"));
}

TEST_F(TicketsServiceTest, AnswersLandingAfterSignOutChangeNothing)
{
    // A ticket created, or a conversation marked viewed, just before the sign-out.
    for (const QString &late : {QStringLiteral("create"), QStringLiteral("viewed")}) {
        SCOPED_TRACE(late.toStdString());
        // Each round starts anew: the delay of the round before is removed first, so that init
        // finishes and there is a loaded ticket for the late answer to act on.
        world.server->tickets = {ticket(1, {}, TicketState::waiting)};
        world.server->delays.clear();
        world.finish(service.init());
        world.server->created = ticket(2, QStringLiteral("Fresh"));
        world.server->delays.insert(late, 100ms);
        bool answered = false;
        // The two requests differ, but both are Task<bool>, so one path serves for both. Ticket 1
        // is waiting, which gives the mark a state it could change.
        auto request = late == QStringLiteral("create")
                           ? service.createTicket({.name = QStringLiteral("Fresh"), .text = QStringLiteral("Help")})
                           : service.markMessagesViewed(1, 4);
        auto pending = [](QCoro::Task<bool> task, bool &out) -> QCoro::Task<> { out = co_await std::move(task); }(
            std::move(request), answered);
        world.settle();

        service.clearData();
        world.finish(std::move(pending));
        // Unlike a dropped page, these calls still answer true, because the change was made on the
        // server; only its effect on the local list is left out.
        EXPECT_TRUE(answered) << "the server did it";
        EXPECT_TRUE(service.tickets().isEmpty()) << "nothing of the old account shows";
    }
}

// One message page and the marks expected in the journal; an empty expectedMarks means that no
// mark may be sent.
struct ViewedCase {
    const char *name;
    QList<qint64> pageIds;
    qint64 offset;
    QStringList expectedMarks;
};

TEST_F(TicketsServiceTest, TheFirstMessagePageMarksItsNewestMessageViewed)
{
    // In {5, 9, 7} the highest id stands neither first nor last, so a mark chosen by position
    // would fail. Ids of 0 give nothing to mark, and an offset of 100 makes the same page an older
    // one.
    const ViewedCase cases[] = {
        {"newest is the highest id", {5, 9, 7}, 0, {"viewed 3 9"}},
        {"messages without ids", {0, 0}, 0, {}},
        {"empty page", {}, 0, {}},
        {"older pages mark nothing", {5, 9, 7}, 100, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        world.server->journal.clear();
        QList<domain::MessageModel> page;
        for (const qint64 id : c.pageIds)
            page << message(id);
        // An offset past the page is served from a list padded in front.
        world.server->messages[3] = QList<domain::MessageModel>(c.offset, message(0)) + page;
        // With offset 100 the server skips the 100 padding messages and returns just the page. The
        // ids are compared in the order served, since the service hands a page on unsorted.
        EXPECT_EQ(idsOf(messagesOf(3, c.offset)), c.pageIds);
        EXPECT_EQ(world.server->journalOf(QStringLiteral("viewed")), c.expectedMarks);
    }
}

TEST_F(TicketsServiceTest, AViewedTicketNoLongerWaits)
{
    // Two states with different outcomes: a waiting ticket becomes open once viewed, while a
    // closed one must stay closed and lose only its new-messages flag.
    world.server->tickets = {ticket(1, {}, TicketState::waiting), ticket(2, {}, TicketState::closed)};
    world.server->tickets[1].hasNewMessages = true;
    world.finish(service.init());
    world.server->messages[1] = {message(4)};
    world.server->messages[2] = {message(6)};
    // Called for the side effect: reading a first page also sends the viewed mark, and its success
    // is what updates the ticket in the list.
    messagesOf(1);
    messagesOf(2);
    EXPECT_EQ(service.tickets()[0].state, TicketState::open);
    EXPECT_FALSE(service.tickets()[0].hasNewMessages);
    EXPECT_EQ(service.tickets()[1].state, TicketState::closed);
    EXPECT_FALSE(service.tickets()[1].hasNewMessages);

    // A refused mark changes nothing, and a failed page is no page, not an empty one.
    world.server->tickets = {ticket(1, {}, TicketState::waiting)};
    // Reloading puts the waiting ticket back, so that the refused mark below has a state it could
    // wrongly change.
    world.finish(service.init());
    world.server->failing << QStringLiteral("viewed");
    // The page and its mark fail apart from each other: the message is returned although the mark
    // was refused.
    EXPECT_EQ(messagesOf(1).size(), 1);
    EXPECT_EQ(service.tickets()[0].state, TicketState::waiting);
    world.server->failing << QStringLiteral("messages");
    EXPECT_FALSE(pageOf(1).has_value());
    EXPECT_TRUE(world.errorSnackBars.isEmpty());
}

TEST_F(TicketsServiceTest, ACreatedTicketComesFirstAndReplacesItsOlderEntry)
{
    world.server->tickets = ticketRange(1, 3);
    world.finish(service.init());
    // The server answers with id 2, which is already in the list. The new entry goes to the front
    // and the old one is removed, so three tickets remain instead of four.
    world.server->created = ticket(2, QStringLiteral("Fresh"));
    EXPECT_TRUE(create({.name = QStringLiteral("Fresh"), .text = QStringLiteral("Help"),
                        .department = shared::SupportDepartmentType::refund}));
    EXPECT_EQ(idsOf(service.tickets()), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(service.tickets()[0].name, QStringLiteral("Fresh"));
    // The offset is the server's count of received tickets, not moved by the new one.
    world.server->pages = {{}};
    fetch();
    EXPECT_EQ(world.server->journal.last(), QStringLiteral("tickets 50/3"));

    world.server->failing << QStringLiteral("create");
    EXPECT_FALSE(create({.name = QStringLiteral("x"), .text = QStringLiteral("y")}));
    EXPECT_EQ(service.tickets().size(), 3);
    // Creating is something the user asked for, so its failure is reported in a snack bar, and the
    // list stays as it was.
    EXPECT_EQ(world.errorSnackBars.size(), 1);
}

// An empty texts list means the texts are not compared for that case; the ids are compared in each
// one.
struct MergeCase {
    const char *name;
    QList<domain::MessageModel> current;
    QList<domain::MessageModel> incoming;
    QList<qint64> ids;
    QStringList texts;
};

TEST(MergeMessagesTest, OneMessagePerIdAscendingWithIdlessOnesFirst)
{
    // The ids 0 and -1 cannot identify a message, so such messages never replace one another.
    // Among themselves they keep their order, with current ones before incoming ones: "n" then
    // "m". They also come before real ids, even when they arrive later, as "x" and "y" do before
    // "a".
    const MergeCase cases[] = {
        {"a later copy wins", {message(1, "a"), message(2, "b")}, {message(2, "b'"), message(3, "c")}, {1, 2, 3},
         {"a", "b'", "c"}},
        {"id-less messages are all kept", {message(1, "a")}, {message(0, "x"), message(0, "y")}, {0, 0, 1},
         {"x", "y", "a"}},
        {"negative ids count as none", {message(-1, "n")}, {message(-1, "m")}, {-1, -1}, {"n", "m"}},
        {"an older page sorts in", {message(7), message(8)}, {message(3), message(5)}, {3, 5, 7, 8}, {}},
        {"nothing", {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto merged = app::mergeMessages(c.current, c.incoming);
        EXPECT_EQ(idsOf(merged), c.ids);
        if (!c.texts.isEmpty()) {
            QStringList texts;
            for (const auto &entry : merged)
                texts << entry.text;
            EXPECT_EQ(texts, c.texts);
        }
    }
}

} // namespace
