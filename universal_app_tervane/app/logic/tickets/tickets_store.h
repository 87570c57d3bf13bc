#pragma once

#include "app/logic/tickets/ticket_ui_mode.h"
#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/gadget_list_model.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace tervane::app {

class NavigationService;
class TicketsService;

// The desktop ticket workspace: the service's ticket list with a search over the subjects, the
// new-ticket form, and the selected ticket's conversation with its reply field. Built by the main
// shell on the first lookup of a support view (which starts loading the first page of tickets)
// and disposed with the shell.
//
// The four text fields are the *ControllerText properties; views bind them. The search, subject
// and message fields are followed by searchText, titleText and messageText; the reply field is
// read when a reply is sent.
//
// Messages of the selected ticket are applied only while that ticket is still the one shown:
// a page for a ticket the user has left is dropped.
class TicketsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::app::ticket_ui::TicketUiMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(tervane::shared::SupportDepartmentType selectedDepartment READ selectedDepartment NOTIFY
                   selectedDepartmentChanged)
    Q_PROPERTY(tervane::domain::TicketModel selectedTicket READ selectedTicket NOTIFY selectedTicketChanged)
    // The conversation, ascending by id.
    Q_PROPERTY(QAbstractListModel *selectedTicketMessages READ selectedTicketMessagesModel CONSTANT)
    // The list shown: the tickets whose subject holds the search text.
    Q_PROPERTY(QAbstractListModel *tickets READ ticketsModel CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY titleTextChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageTextChanged)
    Q_PROPERTY(QString searchControllerText READ searchControllerText WRITE setSearchControllerText NOTIFY
                   searchControllerTextChanged)
    Q_PROPERTY(QString titleControllerText READ titleControllerText WRITE setTitleControllerText NOTIFY
                   titleControllerTextChanged)
    Q_PROPERTY(QString messageControllerText READ messageControllerText WRITE setMessageControllerText NOTIFY
                   messageControllerTextChanged)
    Q_PROPERTY(QString replyControllerText READ replyControllerText WRITE setReplyControllerText NOTIFY
                   replyControllerTextChanged)
    Q_PROPERTY(bool isLoadingCreateTicket READ isLoadingCreateTicket NOTIFY isLoadingCreateTicketChanged)
    Q_PROPERTY(bool isLoadingMessages READ isLoadingMessages NOTIFY isLoadingMessagesChanged)
    Q_PROPERTY(bool isSendingReply READ isSendingReply NOTIFY isSendingReplyChanged)
    Q_PROPERTY(bool isLoadingMoreMessages READ isLoadingMoreMessages NOTIFY isLoadingMoreMessagesChanged)
    Q_PROPERTY(bool isMoreMessages READ isMoreMessages NOTIFY isMoreMessagesChanged)
    // The selected ticket's newest messages failed to load: the conversation is unknown, not
    // empty; the view offers a retry (retryMessages).
    Q_PROPERTY(bool isMessagesLoadFailed READ isMessagesLoadFailed NOTIFY isMessagesLoadFailedChanged)
    Q_PROPERTY(bool isMoreTickets READ isMoreTickets NOTIFY isMoreTicketsChanged)
    Q_PROPERTY(bool isInitTickets READ isInitTickets NOTIFY isInitTicketsChanged)
    Q_PROPERTY(bool isTicketsLoadFailed READ isTicketsLoadFailed NOTIFY isTicketsLoadFailedChanged)
    Q_PROPERTY(bool isLoadingMoreTickets READ isLoadingMoreTickets NOTIFY isLoadingMoreTicketsChanged)
    Q_PROPERTY(bool isCreateTicketValid READ isCreateTicketValid NOTIFY isCreateTicketValidChanged)
public:
    // The confirmation shown after a ticket was created; it is given "title" and "body".
    [[nodiscard]] static QUrl ticketSentDialogUrl();

    TicketsStore(TicketsService *service, NavigationService &navigation, QObject *parent = nullptr);
    ~TicketsStore() override;

    [[nodiscard]] TicketUiMode mode() const { return _mode; }
    [[nodiscard]] shared::SupportDepartmentType selectedDepartment() const { return _selectedDepartment; }
    [[nodiscard]] const domain::TicketModel &selectedTicket() const { return _selectedTicket; }
    [[nodiscard]] const QList<domain::MessageModel> &selectedTicketMessages() const { return _messages.items(); }
    [[nodiscard]] QAbstractListModel *selectedTicketMessagesModel() { return &_messages; }
    // The service's list as last mirrored, and the part of it the search lets through.
    [[nodiscard]] const QList<domain::TicketModel> &ticketsList() const { return _ticketsList; }
    [[nodiscard]] const QList<domain::TicketModel> &tickets() const { return _shownTickets.items(); }
    [[nodiscard]] QAbstractListModel *ticketsModel() { return &_shownTickets; }
    [[nodiscard]] QString searchText() const { return _searchText; }
    [[nodiscard]] QString titleText() const { return _titleText; }
    [[nodiscard]] QString messageText() const { return _messageText; }
    [[nodiscard]] QString searchControllerText() const { return _searchController; }
    [[nodiscard]] QString titleControllerText() const { return _titleController; }
    [[nodiscard]] QString messageControllerText() const { return _messageController; }
    [[nodiscard]] QString replyControllerText() const { return _replyController; }
    void setSearchControllerText(const QString &text);
    void setTitleControllerText(const QString &text);
    void setMessageControllerText(const QString &text);
    void setReplyControllerText(const QString &text);
    [[nodiscard]] bool isLoadingCreateTicket() const { return _isLoadingCreateTicket; }
    [[nodiscard]] bool isLoadingMessages() const { return _isLoadingMessages; }
    [[nodiscard]] bool isSendingReply() const { return _isSendingReply; }
    [[nodiscard]] bool isLoadingMoreMessages() const { return _isLoadingMoreMessages; }
    [[nodiscard]] bool isMoreMessages() const { return _isMoreMessages; }
    [[nodiscard]] bool isMessagesLoadFailed() const { return _isMessagesLoadFailed; }
    [[nodiscard]] bool isMoreTickets() const { return _isMoreTickets; }
    [[nodiscard]] bool isInitTickets() const { return _isInitTickets; }
    [[nodiscard]] bool isTicketsLoadFailed() const { return _isTicketsLoadFailed; }
    [[nodiscard]] bool isLoadingMoreTickets() const { return _isLoadingMoreTickets; }
    // Both the subject and the message hold more than blanks.
    [[nodiscard]] bool isCreateTicketValid() const;

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; C++ that
    // needs the outcome awaits the same name with "Async".
    // The next page of tickets, unless none follows, one is loading or the first load runs.
    Q_INVOKABLE void loadTickets();
    QCoro::Task<> loadTicketsAsync();
    // The first page again after it failed, unless a first load runs (isInitTickets is raised
    // meanwhile).
    Q_INVOKABLE void retryTickets();
    QCoro::Task<> retryTicketsAsync();
    // Shows the ticket's conversation and loads its newest messages (which marks them viewed);
    // the ticket already shown closes instead.
    Q_INVOKABLE void openTicket(const tervane::domain::TicketModel &ticket);
    QCoro::Task<> openTicketAsync(domain::TicketModel ticket);
    // The selected ticket's newest messages again after they failed; nothing while a load runs.
    Q_INVOKABLE void retryMessages();
    QCoro::Task<> retryMessagesAsync();
    // Back to an empty new-ticket form for the support department.
    Q_INVOKABLE void openCreateTicket();
    // The next older page of the conversation.
    Q_INVOKABLE void loadMoreMessages();
    QCoro::Task<> loadMoreMessagesAsync();
    // Sends the reply field's text, trimmed, then reloads the newest messages (older pages loaded
    // before are dropped). A failed send keeps the text.
    Q_INVOKABLE void sendReply();
    QCoro::Task<> sendReplyAsync();
    // Sends the form when it is valid and no creation is running, then confirms it with a dialog;
    // texts in the given localisation (the view gives its language code, "ru" or "en"). A failure
    // keeps the form.
    Q_INVOKABLE void createTicket(const QString &languageCode);
    QCoro::Task<> createTicketAsync(shared::AppLocalizations localizations);
    Q_INVOKABLE void changeDepartment(tervane::shared::SupportDepartmentType department);
    Q_INVOKABLE void clearSearch();
    // Ends the mirror of the service; the shell calls it when it goes.
    void disposeControllers();

Q_SIGNALS:
    void modeChanged();
    void selectedDepartmentChanged();
    void selectedTicketChanged();
    void selectedTicketMessagesChanged();
    void ticketsListChanged();
    void ticketsChanged();
    void searchTextChanged();
    void titleTextChanged();
    void messageTextChanged();
    void searchControllerTextChanged();
    void titleControllerTextChanged();
    void messageControllerTextChanged();
    void replyControllerTextChanged();
    void isLoadingCreateTicketChanged();
    void isLoadingMessagesChanged();
    void isSendingReplyChanged();
    void isLoadingMoreMessagesChanged();
    void isMoreMessagesChanged();
    void isMessagesLoadFailedChanged();
    void isMoreTicketsChanged();
    void isInitTicketsChanged();
    void isTicketsLoadFailedChanged();
    void isLoadingMoreTicketsChanged();
    void isCreateTicketValidChanged();

private:
    struct Mirror {
        QList<domain::TicketModel> tickets;
        bool isMoreTickets = false;
        bool isInitTickets = false;
        bool isTicketsLoadFailed = false;
        bool operator==(const Mirror &) const = default;
    };
    void applyMirror(const Mirror &mirror);
    // The search over the mirrored list, refreshed whenever the list or the search text changes.
    void refreshShownTickets();
    void refreshCreateTicketValid();
    // Whether the conversation on screen is still the one of that ticket.
    [[nodiscard]] bool isShowing(qint64 ticketId) const;
    // The conversation becomes the page merged into an empty list (the newest messages).
    void showFirstPage(const QList<domain::MessageModel> &page);

    void setMode(TicketUiMode value);
    void setSelectedDepartment(shared::SupportDepartmentType value);
    void setSelectedTicket(const domain::TicketModel &value);
    void setMessages(const QList<domain::MessageModel> &value);
    void setIsLoadingCreateTicket(bool value);
    void setIsLoadingMessages(bool value);
    void setIsSendingReply(bool value);
    void setIsLoadingMoreMessages(bool value);
    void setIsMoreMessages(bool value);
    void setIsMessagesLoadFailed(bool value);
    // Loads the newest messages of the ticket shown (with isLoadingMessages raised meanwhile when
    // it shows a spinner); a failure shows the conversation as failed.
    QCoro::Task<> loadFirstMessages(qint64 ticketId, bool showsSpinner);
    void setIsLoadingMoreTickets(bool value);

    QPointer<TicketsService> _service;
    NavigationService &_navigation;
    TicketUiMode _mode = TicketUiMode::create;
    shared::SupportDepartmentType _selectedDepartment = shared::SupportDepartmentType::support;
    domain::TicketModel _selectedTicket;
    shared::ListModel<domain::MessageModel> _messages;
    QList<domain::TicketModel> _ticketsList;
    shared::ListModel<domain::TicketModel> _shownTickets;
    QString _searchText;
    QString _titleText;
    QString _messageText;
    QString _searchController;
    QString _titleController;
    QString _messageController;
    QString _replyController;
    bool _isLoadingCreateTicket = false;
    bool _isLoadingMessages = false;
    bool _isSendingReply = false;
    bool _isLoadingMoreMessages = false;
    bool _isMoreMessages = true;
    bool _isMessagesLoadFailed = false;
    bool _isMoreTickets = false;
    bool _isInitTickets = false;
    bool _isTicketsLoadFailed = false;
    bool _isLoadingMoreTickets = false;
    bool _isCreateTicketValid = false;
    qint64 _messagesOffset = 0;
    shared::ReactionDisposer _disposer;
};

} // namespace tervane::app
