#pragma once

#include "app/logic/tests/fake_data_container.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/network/network_request_handler.h"
#include "di/shell_providers.h"
#include "domain/repositories/tickets_repository.h"
#include "testing/support/fake_clock.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace tervane::testing::tickets {

// The tickets endpoints in memory. Every call is journalled ("tickets 50/0", "messages 5 0",
// "viewed 5 9", "create", "reply 5 hi"); a call name in `failing` answers an error. A call waits
// on the fake clock for its delay first (messages by ticket id), so tests can make answers cross.
class ScriptedTickets final : public domain::TicketsRepository {
public:
    explicit ScriptedTickets(std::shared_ptr<FakeClock> clock);

    // The server's ticket list, cut by "limit" and "offset"; or, while `pages` holds any, those
    // pages in turn whatever was asked.
    QList<domain::TicketModel> tickets;
    QList<QList<domain::TicketModel>> pages;
    // Each ticket's messages, cut by limit and offset.
    QHash<qint64, QList<domain::MessageModel>> messages;
    // What creating a ticket answers.
    domain::TicketModel created;

    QSet<QString> failing;
    QHash<QString, std::chrono::milliseconds> delays;
    QHash<qint64, std::chrono::milliseconds> messageDelays;

    QStringList journal;
    QList<domain::CreateTicketModel> createdBodies;

    QCoro::Task<shared::Result<domain::TicketListModel>> fetchTickets(domain::QueryMap query) override;
    QCoro::Task<shared::Result<domain::TicketModel>> createTicket(domain::CreateTicketModel ticket) override;
    QCoro::Task<shared::Result<bool>> createTicketMessage(qint64 ticketId,
                                                          domain::CreateTicketMessageModel message) override;
    QCoro::Task<shared::Result<QList<domain::MessageModel>>> fetchTicketMessages(qint64 ticketId, qint64 limit,
                                                                                qint64 offset) override;
    QCoro::Task<shared::Result<bool>> markTicketMessagesViewed(qint64 ticketId, qint64 lastMessageId) override;

    [[nodiscard]] QStringList journalOf(const QString &prefix) const;

private:
    QCoro::Task<> pause(std::chrono::milliseconds delay);

    std::shared_ptr<FakeClock> _clock;
};

// Tickets and messages with readable defaults.
[[nodiscard]] domain::TicketModel ticket(qint64 id, QString name = {},
                                         domain::TicketState state = domain::TicketState::open);
[[nodiscard]] QList<domain::TicketModel> ticketRange(qint64 first, qint64 count);
[[nodiscard]] domain::MessageModel message(qint64 id, QString text = {}, bool fromSupport = false);
[[nodiscard]] QList<domain::MessageModel> messageRange(qint64 first, qint64 count);
[[nodiscard]] QList<qint64> idsOf(const QList<domain::TicketModel> &tickets);
[[nodiscard]] QList<qint64> idsOf(const QList<domain::MessageModel> &messages);

// The request handler, the navigation service and the TicketsService over one ScriptedTickets, all
// on one fake clock, in a container the store factory reads. Error snack bars of the handler are
// collected in errorSnackBars.
class TicketsWorld {
public:
    TicketsWorld();
    ~TicketsWorld();

    // What the store factories read: the container and the navigation.
    [[nodiscard]] app::ShellWiring shellWiring();
    // Lets every ready continuation run, without moving the clock.
    static void settle();
    // Moves the clock on and lets what it released run.
    void advance(std::chrono::milliseconds duration);
    void finish(QCoro::Task<> task);

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<ScriptedTickets> server = std::make_shared<ScriptedTickets>(clock);
    app::NavigationService navigation{*clock};
    QStringList errorSnackBars;
    // The services' request handler; its error snack bars land in errorSnackBars.
    std::shared_ptr<app::NetworkRequestHandler> requests;
    FakeDataContainer container;
    std::shared_ptr<app::TicketsService> service;
};

} // namespace tervane::testing::tickets
