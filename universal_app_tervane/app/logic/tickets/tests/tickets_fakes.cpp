/*
 * Provides an in-memory tickets server and a world that runs the real TicketsService over it. Each
 * server request writes a journal entry, waits on the fake clock if a delay is scripted, then
 * fails or answers, so a test controls both timing and outcome. TicketsWorld wires the server, the
 * request handler and the service through one container, and its settle, advance and finish
 * methods move pending coroutines along. The free functions build numbered tickets and messages
 * and reduce lists to their ids.
 */
#include "app/logic/tickets/tests/tickets_fakes.h"

#include "app/shell/tests/recording_request_handler.h"
#include "di/service_use_cases.h"
#include "shared/logging/log.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tervane::testing::tickets {

namespace {

shared::RemoteException serverDown()
{
    return shared::RemoteException(shared::RemoteExceptionKind::serverUndefined);
}

} // namespace

ScriptedTickets::ScriptedTickets(std::shared_ptr<FakeClock> clock)
    : _clock(std::move(clock))
{
}

// Without a positive delay the clock is not touched, so the request ends without advance being
// called.
QCoro::Task<> ScriptedTickets::pause(std::chrono::milliseconds delay)
{
    if (delay.count() > 0)
        co_await _clock->sleep(delay);
}

QCoro::Task<shared::Result<domain::TicketListModel>> ScriptedTickets::fetchTickets(domain::QueryMap query)
{
    // A query without a limit counts as 0, which makes the slice below empty.
    const qint64 limit = query.value("limit", 0);
    const qint64 offset = query.value("offset", 0);
    journal << QStringLiteral("tickets %1/%2").arg(limit).arg(offset);
    co_await pause(delays.value(QStringLiteral("tickets")));
    // Looked up after the pause, so a test can still switch the failure on or off while the
    // request is waiting.
    if (failing.contains(QStringLiteral("tickets")))
        co_return shared::failure(serverDown());
    domain::TicketListModel page;
    // Scripted pages come first, whatever the limit and offset, and each is used up by one
    // successful request. Once they run out, the answer is a slice of tickets: offset 20 and limit
    // 10 give positions 20 to 29.
    page.items = pages.isEmpty() ? tickets.mid(offset, limit) : pages.takeFirst();
    co_return page;
}

QCoro::Task<shared::Result<domain::TicketModel>> ScriptedTickets::createTicket(domain::CreateTicketModel ticket)
{
    journal << QStringLiteral("create");
    createdBodies << ticket;
    co_await pause(delays.value(QStringLiteral("create")));
    if (failing.contains(QStringLiteral("create")))
        co_return shared::failure(serverDown());
    co_return domain::TicketModel(created);
}

QCoro::Task<shared::Result<bool>> ScriptedTickets::createTicketMessage(qint64 ticketId,
                                                                       domain::CreateTicketMessageModel message)
{
    journal << QStringLiteral("reply %1 %2").arg(ticketId).arg(message.text);
    co_await pause(delays.value(QStringLiteral("reply")));
    if (failing.contains(QStringLiteral("reply")))
        co_return shared::failure(serverDown());
    co_return true;
}

QCoro::Task<shared::Result<QList<domain::MessageModel>>> ScriptedTickets::fetchTicketMessages(qint64 ticketId,
                                                                                             qint64 limit,
                                                                                             qint64 offset)
{
    journal << QStringLiteral("messages %1 %2").arg(ticketId).arg(offset);
    // The delay is chosen per ticket, so replies for two tickets can arrive in the opposite order
    // to their requests.
    co_await pause(messageDelays.value(ticketId));
    if (failing.contains(QStringLiteral("messages")))
        co_return shared::failure(serverDown());
    co_return messages.value(ticketId).mid(offset, limit);
}

QCoro::Task<shared::Result<bool>> ScriptedTickets::markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId)
{
    journal << QStringLiteral("viewed %1 %2").arg(ticketId).arg(lastMessageId);
    co_await pause(delays.value(QStringLiteral("viewed")));
    if (failing.contains(QStringLiteral("viewed")))
        co_return shared::failure(serverDown());
    co_return true;
}

QStringList ScriptedTickets::journalOf(const QString &prefix) const
{
    QStringList matching;
    for (const auto &entry : journal) {
        // A plain prefix match: "reply 1" also finds entries for ticket 12, so add the trailing
        // space to select one ticket.
        if (entry.startsWith(prefix))
            matching << entry;
    }
    return matching;
}

domain::TicketModel ticket(qint64 id, QString name, domain::TicketState state)
{
    domain::TicketModel model;
    model.id = id;
    model.name = name.isEmpty() ? QStringLiteral("Ticket %1").arg(id) : std::move(name);
    model.state = state;
    // Only a waiting ticket is marked as having new messages.
    model.hasNewMessages = state == domain::TicketState::waiting;
    model.department = 1;
    return model;
}

QList<domain::TicketModel> ticketRange(qint64 first, qint64 count)
{
    QList<domain::TicketModel> list;
    // The end is exclusive: first 5 and count 3 give ids 5, 6 and 7, and a count of 0 gives an
    // empty list.
    for (qint64 id = first; id < first + count; ++id)
        list << ticket(id);
    return list;
}

domain::MessageModel message(qint64 id, QString text, bool fromSupport)
{
    domain::MessageModel model;
    model.id = id;
    model.text = text.isEmpty() ? QStringLiteral("message %1").arg(id) : std::move(text);
    // The presence of a manager is what marks a message as coming from support; otherwise the
    // field stays unset.
    if (fromSupport)
        model.manager = domain::MessageManagerModel{.id = 1, .name = QStringLiteral("Support")};
    return model;
}

QList<domain::MessageModel> messageRange(qint64 first, qint64 count)
{
    QList<domain::MessageModel> list;
    for (qint64 id = first; id < first + count; ++id)
        list << message(id);
    return list;
}

QList<qint64> idsOf(const QList<domain::TicketModel> &tickets)
{
    QList<qint64> ids;
    for (const auto &entry : tickets)
        ids << entry.id;
    return ids;
}

QList<qint64> idsOf(const QList<domain::MessageModel> &messages)
{
    QList<qint64> ids;
    for (const auto &entry : messages)
        ids << entry.id;
    return ids;
}

TicketsWorld::TicketsWorld()
{
    shared::Log::logger().setConsoleOutput(false);
    navigation.setRootViewAttached(true);
    requests = recordingRequestHandler(clock.get(), errorSnackBars);
    // The repository is registered before the service's use cases are taken from the container,
    // because they read it.
    container.registerSingleton<domain::TicketsRepository>(server);
    service = std::make_shared<app::TicketsService>(requests, app::ticketsServiceUseCases(container));
    container.registerSingleton<app::TicketsService>(service);
}

TicketsWorld::~TicketsWorld()
{
    // Lets work already queued finish while the members it uses still exist.
    settle();
    shared::Log::logger().setConsoleOutput(true);
}

app::ShellWiring TicketsWorld::shellWiring()
{
    return {.locator = &container, .navigation = &navigation, .clock = clock.get()};
}

void TicketsWorld::settle()
{
    // One resumed coroutine may queue the next, so a single pass is not enough; the fixed bound
    // keeps endlessly repeating events from hanging the test.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TicketsWorld::advance(std::chrono::milliseconds duration)
{
    // Lets tasks reach their sleep before time moves; the second call runs what the clock has
    // woken.
    settle();
    clock->advance(duration);
    settle();
}

void TicketsWorld::finish(QCoro::Task<> task)
{
    runTaskOnClock(*clock, std::move(task));
}

} // namespace tervane::testing::tickets
