#pragma once

#include "domain/entities/create_ticket_model.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace tervane::domain {
class CreateTicketMessageUseCase;
class CreateTicketUseCase;
class FetchTicketMessagesUseCase;
class FetchTicketsUseCase;
class MarkTicketMessagesViewedUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The user's support tickets and their requests. Lives for the process: every tickets store
// starts it again from the first page, whose arrival replaces the list in one step (so the list
// never flashes empty), and a sign-out empties it. Reads report failures without a snack bar;
// creating a ticket or a reply shows the request handler's error snack bar.
class TicketsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMoreTickets READ isMoreTickets NOTIFY isMoreTicketsChanged)
    Q_PROPERTY(bool isInitTickets READ isInitTickets NOTIFY isInitTicketsChanged)
    Q_PROPERTY(bool isTicketsLoadFailed READ isTicketsLoadFailed NOTIFY isTicketsLoadFailedChanged)
public:
    static constexpr int ticketsPageSize = 50;
    static constexpr int messagesPageSize = 100;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::CreateTicketUseCase> createTicketUseCase;
        std::shared_ptr<domain::CreateTicketMessageUseCase> createTicketMessageUseCase;
        std::shared_ptr<domain::FetchTicketsUseCase> fetchTicketsUseCase;
        std::shared_ptr<domain::FetchTicketMessagesUseCase> fetchTicketMessagesUseCase;
        std::shared_ptr<domain::MarkTicketMessagesViewedUseCase> markTicketMessagesViewedUseCase;
    };

    explicit TicketsService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                            QObject *parent = nullptr);
    ~TicketsService() override;

    // Received so far, in the server's order, new tickets first.
    [[nodiscard]] const QList<domain::TicketModel> &tickets() const { return _tickets; }
    [[nodiscard]] bool isMoreTickets() const { return _isMoreTickets; }
    [[nodiscard]] bool isInitTickets() const { return _isInitTickets; }
    // The first page failed while no ticket was known, and none has arrived since: the list is
    // unknown, not empty.
    [[nodiscard]] bool isTicketsLoadFailed() const { return _isTicketsLoadFailed; }

    // The first page again, with isInitTickets raised while it loads (a load of a session that
    // has ended lowers nothing).
    QCoro::Task<> init();
    // The next page (the first with isClear); true when a page arrived. While a page is being
    // fetched another call answers false at once and asks nothing. A page asked for before a
    // sign-out is dropped when it arrives.
    QCoro::Task<bool> fetchTickets(bool isClear = false);
    // One page of a ticket's messages; nothing when it failed (the conversation is unknown, not
    // empty), an empty page when the session ended meanwhile. The first page (offset 0) also marks
    // its newest message viewed, and is returned only once that request has finished.
    QCoro::Task<std::optional<QList<domain::MessageModel>>> messagesByTicketId(qint64 ticketId, qint64 offset = 0);
    // On success the listed ticket shows no new messages any more (a waiting one is open again).
    QCoro::Task<bool> markMessagesViewed(qint64 ticketId, qint64 lastMessageId);
    // The created ticket goes to the top of the list, replacing any entry of its id.
    QCoro::Task<bool> createTicket(domain::CreateTicketModel ticket);
    QCoro::Task<bool> createTicketMessage(qint64 ticketId, QString text);
    // Forgets the account's tickets (sign-out); pages still under way are dropped.
    void clearData();

Q_SIGNALS:
    void ticketsChanged();
    void isMoreTicketsChanged();
    void isInitTicketsChanged();
    void isTicketsLoadFailedChanged();

private:
    void setIsMoreTickets(bool value);
    void setIsInitTickets(bool value);

    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    QList<domain::TicketModel> _tickets;
    bool _isMoreTickets = true;
    bool _isInitTickets = false;
    bool _isTicketsLoadFailed = false;
    bool _isFetching = false;
    qint64 _offset = 0;
    quint64 _generation = 0;
};

} // namespace tervane::app
