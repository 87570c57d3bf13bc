// TicketsStore over the real TicketsService and a scripted tickets API: the mirrored list with its
// search and paging guards, the two workspace modes, the conversation with its pages and replies,
// and the new-ticket form with its validation, confirmation and double-tap guard.
#include "app/logic/tickets/tickets_store.h"

#include "app/logic/tickets/tests/tickets_fakes.h"
#include "app/logic/tickets/tickets_service.h"
#include "di/store_factories.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::testing::tickets;
using namespace std::chrono_literals;
using app::OverlayModel;
using app::TicketsService;
using app::TicketsStore;
using app::TicketUiMode;
using shared::SupportDepartmentType;

namespace {

// Runs the store as the application's factory builds it, over the real service, with only the
// server and the clock scripted. A test seeds the server, opens a store, acts on it and then reads
// either the store's state or the server's journal.
class TicketsStoreTest : public ::testing::Test {
protected:
    TicketsStoreTest()
    {
        // The subjects serve the search tests: "server" occurs in 1 and 3 in different case, and
        // "fund" only inside "Refund".
        world.server->tickets = {ticket(1, QStringLiteral("Server down")), ticket(2, QStringLiteral("Refund please")),
                                 ticket(3, QStringLiteral("my SERVER is slow"), domain::TicketState::closed)};
        // Listed newest first on purpose, so that a conversation shown as 1, 2 proves that the
        // store sorts by id.
        world.server->messages[1] = {message(2, {}, true), message(1)};
        world.server->messages[2] = {message(5)};
    }
    ~TicketsStoreTest() override
    {
        // A test may have dropped the store already, hence the check. The controllers are disposed
        // of while the store still exists.
        if (store)
            store->disposeControllers();
        // The testers watch models that belong to the store, so they go before it. The last settle
        // lets leftover continuations run while the world they use is still there, since members
        // are destroyed only after this body.
        testers.clear();
        store.reset();
        world.settle();
    }

    // A new workspace, with its first page of tickets received.
    TicketsStore &open()
    {
        makeStore();
        // Building the store starts the first load. With no delay set for "tickets", moving the
        // clock by 0 ms is enough for it to arrive; a test that wants to see the load in progress
        // sets a delay and calls makeStore instead.
        world.advance(0ms);
        return *store;
    }
    // A new workspace whose list models are checked against the item-model contract on every
    // change.
    void makeStore()
    {
        // On a second call the old testers must be gone before the reset below destroys the store
        // whose models they watch.
        testers.clear();
        // The factory hands over a plain pointer, and the unique_ptr takes ownership of it.
        store.reset(app::makeTicketsStore(world.shellWiring()));
        // The casts bring both models to their common base, because a braced list in a range-for
        // needs one element type. In Fatal mode a breach of the model contract, such as a row
        // inserted without its begin and end calls, ends the run at once rather than showing up
        // later as a wrong count.
        for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(store->ticketsModel()),
                                          static_cast<QAbstractItemModel *>(store->selectedTicketMessagesModel())})
            testers.push_back(
                std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    void fillForm(const QString &title, const QString &text)
    {
        store->setTitleControllerText(title);
        store->setMessageControllerText(text);
    }
    // Flattens an overlay row into one map: its properties plus its address under "url". A missing
    // row gives an empty map, so the caller's comparison fails with a readable message and no
    // invalid index is read.
    [[nodiscard]] QVariantMap dialogShown(int row = 0)
    {
        auto *overlays = world.navigation.overlays();
        if (overlays->count() <= row)
            return {};
        const QModelIndex index = overlays->index(row);
        QVariantMap shown = overlays->data(index, OverlayModel::PropertiesRole).toMap();
        shown.insert(QStringLiteral("url"), overlays->data(index, OverlayModel::UrlRole));
        return shown;
    }

    // The order of these members matters: the world comes first and is destroyed last, since the
    // service reference and the store depend on it.
    TicketsWorld world;
    TicketsService &service = *world.service;
    std::unique_ptr<TicketsStore> store;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(TicketsStoreTest, EveryNewStoreReloadsTheFirstPageAndMirrorsTheService)
{
    auto &tickets = open();
    EXPECT_EQ(idsOf(tickets.ticketsList()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(idsOf(tickets.tickets()), (QList<qint64>{1, 2, 3}));
    // The list getters and the item model are filled separately from a reader's point of view, so
    // both are checked: a view binds to the model, while the logic reads the lists.
    EXPECT_EQ(tickets.ticketsModel()->rowCount(), 3);
    EXPECT_FALSE(tickets.isMoreTickets());
    EXPECT_FALSE(tickets.isInitTickets());
    EXPECT_EQ(tickets.mode(), TicketUiMode::create);

    // The service outlives the store and still holds tickets 1 to 3. Seeing only 9 in the next
    // store proves that it asked the server again and did not settle for what the service had
    // kept.
    store.reset();
    world.server->tickets = {ticket(9)};
    EXPECT_EQ(idsOf(open().tickets()), (QList<qint64>{9}));
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")).size(), 2);
}

struct SearchCase {
    const char *name;
    QString typed;
    QList<qint64> shown;
};

TEST_F(TicketsStoreTest, TheSearchFiltersSubjectsIgnoringCaseAndBlanks)
{
    auto &tickets = open();
    // Typed text is trimmed and compared without case, so "  SERVER " finds both "Server down" and
    // "my SERVER is slow". Text that is blank after trimming filters nothing, which is not the
    // same as finding nothing.
    const SearchCase cases[] = {
        {"capitals with spaces around", QStringLiteral("  SERVER "), {1, 3}},
        {"part of a word", QStringLiteral("fund"), {2}},
        {"blank", QStringLiteral("   "), {1, 2, 3}},
        {"no match", QStringLiteral("billing"), {}},
        {"empty", QString(), {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tickets.setSearchControllerText(c.typed);
        // What was typed is kept exactly, spaces included; trimming applies only to the
        // comparison. Trimming the field itself would eat the space a user types between two
        // words.
        EXPECT_EQ(tickets.searchText(), c.typed);
        EXPECT_EQ(idsOf(tickets.tickets()), c.shown);
        EXPECT_EQ(tickets.ticketsModel()->rowCount(), c.shown.size());
    }
    // The list follows the service while a search holds.
    tickets.setSearchControllerText(QStringLiteral("server"));
    // The new subject contains "server", so ticket 7 must pass the filter and lead the list, while
    // ticket 2 stays hidden. This works only if the filter is applied again when the service's
    // list changes.
    world.server->created = ticket(7, QStringLiteral("Second server"));
    world.finish([](QCoro::Task<bool> task) -> QCoro::Task<> { co_await std::move(task); }(
        service.createTicket({.name = QStringLiteral("Second server"), .text = QStringLiteral("x")})));
    EXPECT_EQ(idsOf(tickets.tickets()), (QList<qint64>{7, 1, 3}));

    tickets.clearSearch();
    EXPECT_EQ(tickets.searchControllerText(), QString());
    EXPECT_EQ(tickets.searchText(), QString());
    // The three seeded tickets and the created one: clearing the search brings back ticket 2,
    // which the filter had hidden.
    EXPECT_EQ(tickets.tickets().size(), 4);
}

TEST_F(TicketsStoreTest, MoreTicketsLoadOnlyWhenAPageCanFollowAndNoneIsLoading)
{
    world.server->tickets = ticketRange(1, 60);
    // Has to be set before the store is built, because the first request leaves during
    // construction and would otherwise be answered without a wait.
    world.server->delays.insert(QStringLiteral("tickets"), 100ms);
    makeStore();
    world.settle();
    // The first load runs: nothing more is asked.
    EXPECT_TRUE(store->isInitTickets());
    // Returns without a request, since the first load is still waiting for its answer. A view that
    // scrolls early can therefore not ask for the same page twice.
    world.finish(store->loadTicketsAsync());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")).size(), 1);
    world.advance(100ms);
    EXPECT_TRUE(store->isMoreTickets());

    auto next = store->loadTicketsAsync();
    world.settle();
    EXPECT_TRUE(store->isLoadingMoreTickets());
    // The second call meets the running one and is dropped, not queued. It is finished first, so
    // that the page under way is still open when it is turned down.
    world.finish(store->loadTicketsAsync());
    world.finish(std::move(next));
    EXPECT_FALSE(store->isLoadingMoreTickets());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")),
              (QStringList{QStringLiteral("tickets 50/0"), QStringLiteral("tickets 50/50")}));
    EXPECT_EQ(store->tickets().size(), 60);
    // Ten came back: the last page.
    EXPECT_FALSE(store->isMoreTickets());
    // The second page held 10 of 50, so the store stops here by itself. The guard matters because
    // the service would send the request even after a short page.
    world.finish(store->loadTicketsAsync());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")).size(), 2);
}

// A failed first page is known as failed (not as no tickets) until a retry brings it; the retry
// starts the first load again, once at a time, and a failed next page is no such failure.
TEST_F(TicketsStoreTest, AFailedFirstPageIsKnownAsFailedUntilARetryBringsIt)
{
    // Sixty tickets make a full first page, so that later in the test there is a next page whose
    // request can fail.
    world.server->tickets = ticketRange(1, 60);
    world.server->failing << QStringLiteral("tickets");
    auto &tickets = open();
    EXPECT_TRUE(tickets.isTicketsLoadFailed());
    EXPECT_FALSE(tickets.isInitTickets());
    EXPECT_TRUE(tickets.tickets().isEmpty());

    world.server->failing.clear();
    // Added only now, so that the failed load above ended at once while the retry can be watched
    // in progress.
    world.server->delays.insert(QStringLiteral("tickets"), 100ms);
    auto retry = tickets.retryTicketsAsync();
    world.settle();
    // Both flags are up together during a retry: the error stays visible and is shown as busy.
    // Dropping the failure early would briefly present an empty list as if there were no tickets.
    EXPECT_TRUE(tickets.isInitTickets());
    EXPECT_TRUE(tickets.isTicketsLoadFailed()) << "the error stays, busy, until the answer";
    // This second retry ends without a request; the advance after it releases the first one. The
    // journal then holds two entries for offset 0, the failed load and a single retry.
    world.finish(tickets.retryTicketsAsync());
    world.advance(100ms);
    world.finish(std::move(retry));
    EXPECT_EQ(world.server->journalOf(QStringLiteral("tickets")),
              (QStringList{QStringLiteral("tickets 50/0"), QStringLiteral("tickets 50/0")}))
        << "one retry at a time, from the first page";
    EXPECT_FALSE(tickets.isTicketsLoadFailed());
    EXPECT_EQ(tickets.tickets().size(), 50);

    world.server->delays.clear();
    world.server->failing << QStringLiteral("tickets");
    // The same server error on a later page must not raise the flag, since the 50 tickets already
    // loaded would then give way to an error screen.
    world.finish(tickets.loadTicketsAsync());
    EXPECT_FALSE(tickets.isTicketsLoadFailed()) << "the loaded tickets stay on screen";
    // A sign-out empties the list as well, but an emptied list is not a failed one, so the flag
    // has to stay down.
    service.clearData();
    EXPECT_FALSE(tickets.isTicketsLoadFailed());
}

TEST_F(TicketsStoreTest, OpeningATicketShowsItsConversationAndASecondTapClosesIt)
{
    auto &tickets = open();
    // A draft in each field and a changed department, so that the resets checked below have
    // something to undo.
    fillForm(QStringLiteral("half-written"), QStringLiteral("text"));
    tickets.changeDepartment(SupportDepartmentType::refund);
    tickets.setReplyControllerText(QStringLiteral("old reply"));

    // Opening asks for the first message page, and through the service this also marks the highest
    // id, 2, as viewed.
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    EXPECT_EQ(tickets.mode(), TicketUiMode::details);
    EXPECT_EQ(tickets.selectedTicket().id, 1);
    EXPECT_EQ(idsOf(tickets.selectedTicketMessages()), (QList<qint64>{1, 2}));
    EXPECT_EQ(tickets.selectedTicketMessagesModel()->rowCount(), 2);
    EXPECT_FALSE(tickets.isLoadingMessages());
    // Two messages of a page of up to 100: no older page.
    EXPECT_FALSE(tickets.isMoreMessages());
    EXPECT_EQ(tickets.replyControllerText(), QString());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("viewed")), QStringList{QStringLiteral("viewed 1 2")});

    // The same call with the ticket that is already selected works as a toggle: it returns to the
    // create mode, drops the conversation and leaves an empty form with the department back at
    // support. Nothing is asked of the server, so the count of message requests stays at 1.
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    EXPECT_EQ(tickets.mode(), TicketUiMode::create);
    EXPECT_EQ(tickets.selectedTicket(), domain::TicketModel{});
    EXPECT_TRUE(tickets.selectedTicketMessages().isEmpty());
    EXPECT_EQ(tickets.selectedDepartment(), SupportDepartmentType::support);
    EXPECT_EQ(tickets.titleControllerText(), QString());
    EXPECT_EQ(tickets.titleText(), QString());
    EXPECT_EQ(tickets.messageText(), QString());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("messages")).size(), 1);
}

TEST_F(TicketsStoreTest, OnlyTheLastOpenedTicketsMessagesShow)
{
    auto &tickets = open();
    // The answers are made to cross: ticket 1 is asked first but takes 200 ms, ticket 2 is asked
    // second and takes 50 ms. The answer for 1 therefore lands last, when 2 is already on screen.
    world.server->messageDelays.insert(1, 200ms);
    world.server->messageDelays.insert(2, 50ms);
    auto first = tickets.openTicketAsync(tickets.tickets()[0]);
    // Needed so that the first request has really left before the second ticket is opened.
    world.settle();
    auto second = tickets.openTicketAsync(tickets.tickets()[1]);
    world.finish(std::move(second));
    world.finish(std::move(first));
    EXPECT_EQ(tickets.selectedTicket().id, 2);
    EXPECT_EQ(idsOf(tickets.selectedTicketMessages()), (QList<qint64>{5}));
    // The late answer must be ignored altogether, neither putting its messages under ticket 2 nor
    // leaving the loading flag up.
    EXPECT_FALSE(tickets.isLoadingMessages());
}

// A conversation that failed is failed, not empty: Retry brings it. A failed older page keeps the
// conversation and its paging, so the next scroll asks again; a failed reload after a reply shows
// the conversation as failed rather than without the reply.
TEST_F(TicketsStoreTest, AFailedConversationIsFailedNotEmptyUntilARetryBringsIt)
{
    // One and a half pages of 100, so that after the retry there is still an older page left to
    // fail and then to succeed.
    world.server->messages[1] = messageRange(1, 150);
    auto &tickets = open();
    world.server->failing << QStringLiteral("messages");
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    EXPECT_TRUE(tickets.isMessagesLoadFailed());
    EXPECT_FALSE(tickets.isLoadingMessages());

    world.server->failing.clear();
    world.finish(tickets.retryMessagesAsync());
    EXPECT_FALSE(tickets.isMessagesLoadFailed());
    EXPECT_EQ(tickets.selectedTicketMessages().size(), 100);
    // A full page of 100 means that another may follow, so the retry restores paging along with
    // the messages.
    EXPECT_TRUE(tickets.isMoreMessages());

    world.server->failing << QStringLiteral("messages");
    world.finish(tickets.loadMoreMessagesAsync());
    EXPECT_EQ(tickets.selectedTicketMessages().size(), 100);
    EXPECT_TRUE(tickets.isMoreMessages()) << "paging stays on after a failed older page";
    EXPECT_FALSE(tickets.isMessagesLoadFailed());
    world.server->failing.clear();
    // Asks again for the page that failed. The total of 150 shows that the failure had not moved
    // the offset; otherwise messages would have been skipped.
    world.finish(tickets.loadMoreMessagesAsync());
    EXPECT_EQ(tickets.selectedTicketMessages().size(), 150);

    // Only "messages" fails here, so the reply itself goes through and it is the reload after it
    // that breaks. Keeping the old conversation would hide the sent reply and invite the user to
    // send it twice.
    world.server->failing << QStringLiteral("messages");
    tickets.setReplyControllerText(QStringLiteral("thanks"));
    world.finish(tickets.sendReplyAsync());
    EXPECT_TRUE(tickets.isMessagesLoadFailed());
    world.server->failing.clear();
    // Leaving the ticket takes the failure with it, even though no request has succeeded since.
    tickets.openCreateTicket();
    EXPECT_FALSE(tickets.isMessagesLoadFailed()) << "the failure belongs to the ticket shown";
}

TEST_F(TicketsStoreTest, OlderMessagesArePagedInFromTheOffsetReceived)
{
    world.server->messages[1] = messageRange(1, 150);
    auto &tickets = open();
    // The scripted server cuts its list from the front, so the first page holds ids 1 to 100 and
    // the next one, at offset 100, holds 101 to 150. The ids are merged in ascending order
    // whichever page comes first.
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    EXPECT_EQ(tickets.selectedTicketMessages().size(), 100);
    EXPECT_TRUE(tickets.isMoreMessages());

    world.finish(tickets.loadMoreMessagesAsync());
    EXPECT_EQ(idsOf(tickets.selectedTicketMessages()), idsOf(messageRange(1, 150)));
    EXPECT_FALSE(tickets.isMoreMessages());
    EXPECT_FALSE(tickets.isLoadingMoreMessages());
    // Older pages mark nothing viewed; with no page left nothing more is asked.
    world.finish(tickets.loadMoreMessagesAsync());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("messages")),
              (QStringList{QStringLiteral("messages 1 0"), QStringLiteral("messages 1 100")}));
    EXPECT_EQ(world.server->journalOf(QStringLiteral("viewed")).size(), 1);

    // An older page for a ticket the user has left is dropped.
    world.server->messages[2] = messageRange(1, 100);
    world.finish(tickets.openTicketAsync(tickets.tickets()[1]));
    // Set after the ticket was opened, so that only the older page is slow.
    world.server->messageDelays.insert(2, 100ms);
    auto older = tickets.loadMoreMessagesAsync();
    world.settle();
    EXPECT_TRUE(tickets.isLoadingMoreMessages());
    // The user leaves while the page is on its way. When it arrives there is no ticket it belongs
    // to, so it is discarded, and the loading flag still has to come down.
    tickets.openCreateTicket();
    world.finish(std::move(older));
    EXPECT_TRUE(tickets.selectedTicketMessages().isEmpty());
    EXPECT_FALSE(tickets.isLoadingMoreMessages());
}

struct ReplyCase {
    const char *name;
    QString typed;
    QStringList sent;
};

TEST_F(TicketsStoreTest, ARepliesTrimmedTextIsSentAndTheNewestPageShown)
{
    world.server->messages[1] = messageRange(1, 150);
    auto &tickets = open();
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    // Both pages are loaded first, so that the drop from 150 to 100 after the reply is visible.
    world.finish(tickets.loadMoreMessagesAsync());
    ASSERT_EQ(tickets.selectedTicketMessages().size(), 150);

    // The blank reply runs first and must leave no trace: nothing is sent and the conversation is
    // not reloaded. In the second case the trailing newline is trimmed as well as the spaces.
    const ReplyCase cases[] = {
        {"only spaces", QStringLiteral("   "), {}},
        {"spaces around a word", QStringLiteral("  thanks \n"), {"reply 1 thanks"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the mark written when the ticket was opened, so the one "viewed 1 100"
        // expected at the end can come only from the reload after the reply.
        world.server->journal.clear();
        tickets.setReplyControllerText(c.typed);
        world.finish(tickets.sendReplyAsync());
        EXPECT_EQ(world.server->journalOf(QStringLiteral("reply")), c.sent);
    }
    EXPECT_EQ(tickets.replyControllerText(), QString());
    EXPECT_FALSE(tickets.isSendingReply());
    // Older pages loaded before are dropped; the first page was marked viewed again.
    EXPECT_EQ(tickets.selectedTicketMessages().size(), 100);
    // The reload starts paging over: 100 of 150 messages are shown, so the rest can be asked for
    // again.
    EXPECT_TRUE(tickets.isMoreMessages());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("viewed")), QStringList{QStringLiteral("viewed 1 100")});
}

TEST_F(TicketsStoreTest, AFailedReplyKeepsItsTextAndASecondSendWaits)
{
    auto &tickets = open();
    world.finish(tickets.openTicketAsync(tickets.tickets()[0]));
    world.server->failing << QStringLiteral("reply");
    tickets.setReplyControllerText(QStringLiteral("hello"));
    world.finish(tickets.sendReplyAsync());
    // The text stays so that the user can send again without retyping; it is emptied only after
    // the server has accepted the reply.
    EXPECT_EQ(tickets.replyControllerText(), QStringLiteral("hello"));
    EXPECT_FALSE(tickets.isSendingReply());
    EXPECT_EQ(world.errorSnackBars.size(), 1);

    world.server->failing.clear();
    world.server->delays.insert(QStringLiteral("reply"), 100ms);
    auto sending = tickets.sendReplyAsync();
    world.settle();
    EXPECT_TRUE(tickets.isSendingReply());
    // Sent while the first reply waits on the clock, so it is dropped. The count of 2 below is the
    // failed reply and this one successful send; a third would be a double post.
    world.finish(tickets.sendReplyAsync());
    world.finish(std::move(sending));
    EXPECT_EQ(world.server->journalOf(QStringLiteral("reply")).size(), 2);
    EXPECT_FALSE(tickets.isSendingReply());

    // Nothing is sent without a selected ticket.
    tickets.openCreateTicket();
    tickets.setReplyControllerText(QStringLiteral("to nobody"));
    world.finish(tickets.sendReplyAsync());
    EXPECT_EQ(world.server->journalOf(QStringLiteral("reply")).size(), 2);
}

// A subject and a message of which at least one is blank; spaces alone count as blank.
struct InvalidFormCase {
    const char *name;
    QString title;
    QString text;
};

TEST_F(TicketsStoreTest, AnIncompleteFormIsRefusedInTheViewsLanguage)
{
    auto &tickets = open();
    const InvalidFormCase cases[] = {
        {"subject of spaces", QStringLiteral("   "), QStringLiteral("Help")},
        {"no message", QStringLiteral("Subject"), QString()},
        {"nothing", QString(), QString()},
    };
    // The language comes in with each call and is not stored in the store, so one store answers in
    // English and then in Russian.
    for (const auto locale : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            fillForm(c.title, c.text);
            EXPECT_FALSE(tickets.isCreateTicketValid());
            // The form is checked again here, not only through isCreateTicketValid, so a view that
            // leaves its button enabled still cannot send an incomplete ticket.
            world.finish(tickets.createTicketAsync(shared::AppLocalizations(locale)));
            EXPECT_EQ(world.navigation.snackBars()->text(),
                      locale == shared::LocaleEnum::ru ? QStringLiteral("Проверьте корректность всех полей")
                                                       : QStringLiteral("Check that all fields are correct"));
            // Hidden after each case, so that the next one cannot pass on the message left by the
            // one before.
            world.navigation.snackBars()->hideCurrent();
        }
    }
    EXPECT_TRUE(world.server->journalOf(QStringLiteral("create")).isEmpty());
}

TEST_F(TicketsStoreTest, ACreatedTicketEmptiesTheFormAndIsConfirmed)
{
    auto &tickets = open();
    // Spaces and a newline around both texts, to show that the body sent to the server is trimmed:
    // "VPN drops" and "Every hour".
    fillForm(QStringLiteral("  VPN drops  "), QStringLiteral(" Every hour \n"));
    tickets.changeDepartment(SupportDepartmentType::administration);
    EXPECT_TRUE(tickets.isCreateTicketValid());
    world.server->created = ticket(12, QStringLiteral("VPN drops"));
    world.finish(tickets.createTicketAsync(shared::AppLocalizations(shared::LocaleEnum::ru)));

    ASSERT_EQ(world.server->createdBodies.size(), 1);
    EXPECT_EQ(world.server->createdBodies[0],
              (domain::CreateTicketModel{.name = QStringLiteral("VPN drops"), .text = QStringLiteral("Every hour"),
                                         .department = SupportDepartmentType::administration}));
    EXPECT_EQ(idsOf(tickets.tickets()).first(), 12);
    EXPECT_EQ(tickets.titleControllerText(), QString());
    EXPECT_EQ(tickets.messageControllerText(), QString());
    // Follows from the emptied texts: a second tap right after a success finds an invalid form and
    // cannot create the same ticket again.
    EXPECT_FALSE(tickets.isCreateTicketValid());
    // The department survives a creation, whereas closing an open ticket puts it back to support.
    EXPECT_EQ(tickets.selectedDepartment(), SupportDepartmentType::administration);
    EXPECT_EQ(tickets.mode(), TicketUiMode::create);
    EXPECT_FALSE(tickets.isLoadingCreateTicket());

    // The confirmation is an overlay whose title and body were already translated when it was
    // shown, in the language passed to createTicketAsync.
    const QVariantMap dialog = dialogShown();
    EXPECT_EQ(dialog.value(QStringLiteral("url")).toUrl(), TicketsStore::ticketSentDialogUrl());
    EXPECT_EQ(dialog.value(QStringLiteral("title")).toString(), QStringLiteral("Спасибо за обращение!"));
    EXPECT_EQ(dialog.value(QStringLiteral("body")).toString(),
              QStringLiteral("В ближайшее время наши менеджеры\nсвяжутся с Вами для решения вопросов."));
    // A tap outside closes it.
    auto *overlays = world.navigation.overlays();
    // The overlay is addressed by its id, not by its row, so the id is read from the model first.
    // A result of true means that this dialog lets itself be dismissed.
    EXPECT_TRUE(overlays->dismiss(overlays->data(overlays->index(0), OverlayModel::IdRole).toInt()));
}

TEST_F(TicketsStoreTest, AFailedCreationKeepsTheFormAndASecondTapWaits)
{
    auto &tickets = open();
    fillForm(QStringLiteral("Subject"), QStringLiteral("Text"));
    world.server->failing << QStringLiteral("create");
    // A refused creation leaves both texts in place, takes the loading flag down and shows the
    // error without the thank-you dialog.
    world.finish(tickets.createTicketAsync(shared::AppLocalizations()));
    EXPECT_EQ(tickets.titleControllerText(), QStringLiteral("Subject"));
    EXPECT_EQ(tickets.messageText(), QStringLiteral("Text"));
    EXPECT_FALSE(tickets.isLoadingCreateTicket());
    EXPECT_EQ(world.errorSnackBars.size(), 1);
    EXPECT_EQ(world.navigation.overlays()->count(), 0);

    world.server->failing.clear();
    world.server->created = ticket(20);
    // Keeps the second attempt open long enough for another tap to meet it.
    world.server->delays.insert(QStringLiteral("create"), 100ms);
    auto creating = tickets.createTicketAsync(shared::AppLocalizations());
    world.settle();
    EXPECT_TRUE(tickets.isLoadingCreateTicket());
    // The form is still filled at this point, so validation would let this call through; only the
    // running creation stops it. The journal ends with two entries, the failed attempt and one
    // success.
    world.finish(tickets.createTicketAsync(shared::AppLocalizations()));
    world.finish(std::move(creating));
    EXPECT_EQ(world.server->journalOf(QStringLiteral("create")).size(), 2);
    // Localizations built without a locale give the English texts, so the dialog is compared with
    // those.
    EXPECT_EQ(dialogShown().value(QStringLiteral("title")).toString(), QStringLiteral("Thank you for contacting us!"));
    EXPECT_EQ(dialogShown().value(QStringLiteral("body")).toString(),
              QStringLiteral("Our managers will contact you shortly\nto resolve your questions."));
}

} // namespace
