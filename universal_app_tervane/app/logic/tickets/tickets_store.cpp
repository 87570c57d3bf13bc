/*
 * Holds the state of the ticket workspace: the searchable ticket list, the new-ticket form and the
 * open conversation with its reply field. A reaction copies the service's list and flags into the
 * store, and the search text then narrows that copy to the tickets shown. The plain methods start
 * coroutines that check their guards, wait for the service and apply the answer only if it still
 * fits. That test rests on _mode and _selectedTicket, which can change during any wait, while
 * _messagesOffset tells where the next page of messages starts.
 */
#include "app/logic/tickets/tickets_store.h"

#include "app/logic/tickets/tickets_merge.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <exception>

namespace tervane::app {

namespace {

// Stands for no selection: openCreateTicket() selects it, and the guards below read a ticket id of
// 0 as nothing selected.
const domain::TicketModel emptyTicket{};

} // namespace

QUrl TicketsStore::ticketSentDialogUrl()
{
    return QUrl(QStringLiteral("qrc:/Tervane/Support/TicketSentDialog.qml"));
}

TicketsStore::TicketsStore(TicketsService *service, NavigationService &navigation, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _navigation(navigation)
{
    // The first function takes a snapshot of the service, the second applies it, and the listed
    // signals trigger the pair. Firing at once shows tickets the service already holds before the
    // new first page is requested.
    _disposer = shared::Reaction<Mirror>(
                    [this] {
                        // With the service gone, the store falls back to a default snapshot
                        // instead of reading through a null pointer.
                        if (!_service)
                            return Mirror{};
                        return Mirror{_service->tickets(), _service->isMoreTickets(), _service->isInitTickets(),
                                      _service->isTicketsLoadFailed()};
                    },
                    [this](const Mirror &mirror) { applyMirror(mirror); })
                    .on(service, &TicketsService::ticketsChanged)
                    .on(service, &TicketsService::isMoreTicketsChanged)
                    .on(service, &TicketsService::isInitTicketsChanged)
                    .on(service, &TicketsService::isTicketsLoadFailedChanged)
                    .fireImmediately()
                    .start();
    // Every new workspace starts from the first page of tickets.
    shared::spawn(service->init());
}

TicketsStore::~TicketsStore() = default;

void TicketsStore::applyMirror(const Mirror &mirror)
{
    shared::Action action;
    // The four signals share one reaction, so a flag change brings the whole list along too. The
    // comparison keeps such a change from filtering and announcing the list again.
    if (_ticketsList != mirror.tickets) {
        _ticketsList = mirror.tickets;
        shared::notify(this, &TicketsStore::ticketsListChanged);
        refreshShownTickets();
    }
    shared::assign(this, _isMoreTickets, mirror.isMoreTickets, &TicketsStore::isMoreTicketsChanged);
    shared::assign(this, _isInitTickets, mirror.isInitTickets, &TicketsStore::isInitTicketsChanged);
    shared::assign(this, _isTicketsLoadFailed, mirror.isTicketsLoadFailed, &TicketsStore::isTicketsLoadFailedChanged);
}

void TicketsStore::refreshShownTickets()
{
    // The search ignores case and outer spaces: " Pay " finds "Payment failed". Only the ticket
    // name is searched, and a query of spaces alone shows the full list.
    const QString query = _searchText.trimmed().toLower();
    QList<domain::TicketModel> shown;
    if (query.isEmpty()) {
        shown = _ticketsList;
    } else {
        for (const auto &ticket : _ticketsList) {
            if (ticket.name.toLower().contains(query))
                shown.append(ticket);
        }
    }
    // Setting the items again is skipped when the filter gives the same tickets, for example when
    // a further typed letter rules none out.
    if (shown == _shownTickets.items())
        return;
    shared::Action action;
    _shownTickets.setItems(shown);
    shared::notify(this, &TicketsStore::ticketsChanged);
}

bool TicketsStore::isCreateTicketValid() const
{
    // Text made only of spaces counts as empty, matching the trimming done before the ticket is
    // sent.
    return !_titleText.trimmed().isEmpty() && !_messageText.trimmed().isEmpty();
}

void TicketsStore::refreshCreateTicketValid()
{
    shared::assign(this, _isCreateTicketValid, isCreateTicketValid(), &TicketsStore::isCreateTicketValidChanged);
}

void TicketsStore::setSearchControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _searchController, text, &TicketsStore::searchControllerTextChanged);
    // The field text and the search text are stored apart. The filter depends only on the latter,
    // so it is not run again when that one is unchanged.
    if (_searchText == text)
        return;
    shared::assign(this, _searchText, text, &TicketsStore::searchTextChanged);
    refreshShownTickets();
}

void TicketsStore::setTitleControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _titleController, text, &TicketsStore::titleControllerTextChanged);
    shared::assign(this, _titleText, text, &TicketsStore::titleTextChanged);
    // Validity is derived from both fields, so each of their setters has to refresh it after
    // storing its text.
    refreshCreateTicketValid();
}

void TicketsStore::setMessageControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _messageController, text, &TicketsStore::messageControllerTextChanged);
    shared::assign(this, _messageText, text, &TicketsStore::messageTextChanged);
    refreshCreateTicketValid();
}

void TicketsStore::setReplyControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _replyController, text, &TicketsStore::replyControllerTextChanged);
}

// The test for late answers: it fails once the user has gone back to the form or opened another
// ticket.
bool TicketsStore::isShowing(qint64 ticketId) const
{
    return _mode == TicketUiMode::details && _selectedTicket.id == ticketId;
}

void TicketsStore::showFirstPage(const QList<domain::MessageModel> &page)
{
    // Merging with an empty list puts the page in id order and drops repeated ids. The offset
    // below still counts the page as received: 100 messages with one repeat show 99 but move it to
    // 100.
    setMessages(mergeMessages({}, page));
    _messagesOffset = page.size();
    setIsMoreMessages(page.size() == TicketsService::messagesPageSize);
}

QCoro::Task<> TicketsStore::loadTicketsAsync()
{
    // While the first page is loading, the next one is not requested, since the offset is about to
    // start over.
    if (!_isMoreTickets || _isLoadingMoreTickets || _isInitTickets || !_service)
        co_return;
    QPointer<TicketsStore> self(this);
    // The scope raises the flag now and lowers it when the coroutine ends, whichever way it ends.
    // It gets the guarded pointer because the store may be gone by then.
    const shared::BusyScope busy(self, [this](bool on) { setIsLoadingMoreTickets(on); });
    QPointer<TicketsService> service = _service;
    co_await service->fetchTickets();
}

QCoro::Task<> TicketsStore::retryTicketsAsync()
{
    if (_isInitTickets || !_service)
        co_return;
    QPointer<TicketsService> service = _service;
    co_await service->init();
}

// The ticket is taken by value, as a reference from the caller might not outlive the first
// suspension.
QCoro::Task<> TicketsStore::openTicketAsync(domain::TicketModel ticket)
{
    // Opening the ticket already on show works as a toggle and returns to the new-ticket form.
    if (isShowing(ticket.id)) {
        openCreateTicket();
        co_return;
    }
    if (!_service)
        co_return;
    {
        // The old conversation, its paging and the reply draft are dropped before the request
        // starts, so nothing of the previous ticket appears under the new one.
        shared::Action action;
        setMode(TicketUiMode::details);
        setSelectedTicket(ticket);
        setMessages({});
        // An older page still loading for the previous ticket will no longer match the selection
        // and so will not lower this flag itself.
        setIsLoadingMoreMessages(false);
        setIsMoreMessages(true);
        _messagesOffset = 0;
        setReplyControllerText(QString());
    }
    co_await loadFirstMessages(ticket.id, true);
}

QCoro::Task<> TicketsStore::retryMessagesAsync()
{
    // A retry makes sense only after a reported failure with a ticket selected; the loading check
    // keeps a second tap from sending the same request twice.
    if (!_isMessagesLoadFailed || _isLoadingMessages || _selectedTicket.id == 0 || !_service)
        co_return;
    co_await loadFirstMessages(_selectedTicket.id, true);
}

// Loads and shows the first page for both opening and reloading. Without the spinner, as after a
// sent reply, the loading flag stays down and the current messages stay in place until the page
// arrives.
QCoro::Task<> TicketsStore::loadFirstMessages(qint64 ticketId, bool showsSpinner)
{
    QPointer<TicketsStore> self(this);
    {
        shared::Action action;
        setIsMessagesLoadFailed(false);
        if (showsSpinner)
            setIsLoadingMessages(true);
    }
    QPointer<TicketsService> service = _service;
    std::exception_ptr error;
    std::optional<QList<domain::MessageModel>> page;
    try {
        page = co_await service->messagesByTicketId(ticketId);
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        shared::Action action;
        // An empty optional marks the conversation as failed, while an empty page is a valid,
        // empty conversation. An exception sets neither and is thrown on below, after the flags
        // are settled.
        if (!error && isShowing(ticketId)) {
            if (page)
                showFirstPage(*page);
            else
                setIsMessagesLoadFailed(true);
        }
        // Another ticket opened meanwhile owns the flag now.
        if (showsSpinner && _selectedTicket.id == ticketId)
            setIsLoadingMessages(false);
    }
    if (error)
        std::rethrow_exception(error);
}

void TicketsStore::openCreateTicket()
{
    shared::Action action;
    setIsMessagesLoadFailed(false);
    setMode(TicketUiMode::create);
    // Dropping the selection also makes answers still under way for the old ticket fail the
    // isShowing() test.
    setSelectedTicket(emptyTicket);
    setMessages({});
    setIsLoadingMoreMessages(false);
    setIsMoreMessages(true);
    _messagesOffset = 0;
    setSelectedDepartment(shared::SupportDepartmentType::support);
    setTitleControllerText(QString());
    setMessageControllerText(QString());
}

QCoro::Task<> TicketsStore::loadMoreMessagesAsync()
{
    // Paging waits for the first page, because that page sets the offset and the end mark used
    // here.
    if (!_isMoreMessages || _isLoadingMessages || _isLoadingMoreMessages || _selectedTicket.id == 0 || !_service)
        co_return;
    QPointer<TicketsStore> self(this);
    // The id is fixed before the wait; afterwards the selection may be another ticket, and the
    // page must be judged against the one it was requested for.
    const qint64 ticketId = _selectedTicket.id;
    {
        shared::Action action;
        setIsLoadingMoreMessages(true);
    }
    QPointer<TicketsService> service = _service;
    std::exception_ptr error;
    std::optional<QList<domain::MessageModel>> page;
    try {
        page = co_await service->messagesByTicketId(ticketId, _messagesOffset);
    } catch (...) {
        error = std::current_exception();
    }
    if (self) {
        shared::Action action;
        // A failed older page leaves the conversation and its paging as they were: the next
        // scroll asks again.
        if (!error && page && isShowing(ticketId)) {
            // The merge absorbs overlaps between pages, while the offset grows by the full page
            // size. After 100 messages, a page of 40 moves it to 140 and, being short of 100, ends
            // the paging.
            setMessages(mergeMessages(_messages.items(), *page));
            _messagesOffset += page->size();
            setIsMoreMessages(page->size() == TicketsService::messagesPageSize);
        }
        // If the selection has changed, the flag was already reset with it and may now belong to
        // the new ticket's own request.
        if (_selectedTicket.id == ticketId)
            setIsLoadingMoreMessages(false);
    }
    if (error)
        std::rethrow_exception(error);
}

QCoro::Task<> TicketsStore::sendReplyAsync()
{
    const QString text = _replyController.trimmed();
    // A reply of spaces alone is not sent, and a second tap during sending is ignored, so one text
    // does not become two messages.
    if (text.isEmpty() || _isSendingReply || _selectedTicket.id == 0 || !_service)
        co_return;
    QPointer<TicketsStore> self(this);
    const qint64 ticketId = _selectedTicket.id;
    const shared::BusyScope busy(self, [this](bool on) { setIsSendingReply(on); });
    QPointer<TicketsService> service = _service;
    const bool sent = co_await service->createTicketMessage(ticketId, text);
    // Both pointers are checked again: the store is about to be written to, and the reload below
    // calls the service.
    if (!sent || !self || !service)
        co_return;
    // The field is cleared only after success, so a reply that failed to send can be sent again
    // without retyping.
    setReplyControllerText(QString());
    // The conversation shown lacks the reply now: a failed reload shows it as failed, with Retry.
    co_await loadFirstMessages(ticketId, false);
}

QCoro::Task<> TicketsStore::createTicketAsync(shared::AppLocalizations localizations)
{
    // One creation at a time: a second tap while the first is sent would open a second ticket.
    if (_isLoadingCreateTicket || !_service)
        co_return;
    // The fields are checked directly here, so an incomplete form is refused even if the caller
    // did not look at the validity property.
    if (!isCreateTicketValid()) {
        _navigation.showSnackBar(
            localizations.pick(QStringLiteral("Проверьте корректность всех полей"),
                               QStringLiteral("Check that all fields are correct")));
        co_return;
    }
    QPointer<TicketsStore> self(this);
    // The form is copied before the wait, so typing during the request does not alter what is
    // sent.
    const domain::CreateTicketModel ticket{
        .name = _titleText.trimmed(), .text = _messageText.trimmed(), .department = _selectedDepartment};
    const shared::BusyScope busy(self, [this](bool on) { setIsLoadingCreateTicket(on); });
    QPointer<TicketsService> service = _service;
    const bool created = co_await service->createTicket(ticket);
    if (!created || !self)
        co_return;
    {
        shared::Action action;
        // Reached only on success, so a failed creation leaves the typed text in the form.
        // Emptying the fields also turns the validity flag off through their setters.
        setTitleControllerText(QString());
        setMessageControllerText(QString());
    }
    OverlayContent dialog;
    dialog.url = ticketSentDialogUrl();
    dialog.properties.insert(QStringLiteral("title"),
                             localizations.pick(QStringLiteral("Спасибо за обращение!"),
                                                QStringLiteral("Thank you for contacting us!")));
    dialog.properties.insert(
        QStringLiteral("body"),
        localizations.pick(QStringLiteral("В ближайшее время наши менеджеры\nсвяжутся с Вами для решения вопросов."),
                           QStringLiteral("Our managers will contact you shortly\nto resolve your questions.")));
    // The dialog is started without being awaited, so the coroutine ends and the busy flag drops
    // while the dialog may still be open.
    shared::spawn(_navigation.showAlertDialog(dialog));
}

void TicketsStore::changeDepartment(shared::SupportDepartmentType department)
{
    shared::Action action;
    setSelectedDepartment(department);
}

void TicketsStore::clearSearch()
{
    // Going through the setter also filters the list again, which brings back the tickets the
    // search had hidden.
    setSearchControllerText(QString());
}

void TicketsStore::disposeControllers()
{
    // Ends the reaction, after which the store no longer follows the service's changes.
    _disposer.dispose();
}

void TicketsStore::loadTickets()
{
    // This and the methods below only start a coroutine and return at once. The conditions are
    // checked inside it, so a call at the wrong moment does nothing.
    shared::spawn(loadTicketsAsync());
}

void TicketsStore::retryTickets()
{
    shared::spawn(retryTicketsAsync());
}

void TicketsStore::openTicket(const domain::TicketModel &ticket)
{
    shared::spawn(openTicketAsync(ticket));
}

void TicketsStore::retryMessages()
{
    shared::spawn(retryMessagesAsync());
}

void TicketsStore::loadMoreMessages()
{
    shared::spawn(loadMoreMessagesAsync());
}

void TicketsStore::sendReply()
{
    shared::spawn(sendReplyAsync());
}

void TicketsStore::createTicket(const QString &languageCode)
{
    // The language code is resolved before the coroutine starts and handed over by value, so the
    // later dialog uses the language of the tap.
    shared::spawn(createTicketAsync(shared::AppLocalizations(shared::localeFromLanguageCode(languageCode))));
}

void TicketsStore::setMode(TicketUiMode value)
{
    shared::assign(this, _mode, value, &TicketsStore::modeChanged);
}

void TicketsStore::setSelectedDepartment(shared::SupportDepartmentType value)
{
    shared::assign(this, _selectedDepartment, value, &TicketsStore::selectedDepartmentChanged);
}

void TicketsStore::setSelectedTicket(const domain::TicketModel &value)
{
    shared::assign(this, _selectedTicket, value, &TicketsStore::selectedTicketChanged);
}

void TicketsStore::setMessages(const QList<domain::MessageModel> &value)
{
    // A reload that brings the same messages leaves the model untouched and sends no signal.
    if (value == _messages.items())
        return;
    _messages.setItems(value);
    shared::notify(this, &TicketsStore::selectedTicketMessagesChanged);
}

void TicketsStore::setIsLoadingCreateTicket(bool value)
{
    // Opens its own action because the busy scope calls it outside of one. The same holds for the
    // other two setters driven by a busy scope, while the remaining ones rely on their callers'
    // action.
    shared::Action action;
    shared::assign(this, _isLoadingCreateTicket, value, &TicketsStore::isLoadingCreateTicketChanged);
}

void TicketsStore::setIsLoadingMessages(bool value)
{
    shared::assign(this, _isLoadingMessages, value, &TicketsStore::isLoadingMessagesChanged);
}

void TicketsStore::setIsSendingReply(bool value)
{
    shared::Action action;
    shared::assign(this, _isSendingReply, value, &TicketsStore::isSendingReplyChanged);
}

void TicketsStore::setIsLoadingMoreMessages(bool value)
{
    shared::assign(this, _isLoadingMoreMessages, value, &TicketsStore::isLoadingMoreMessagesChanged);
}

void TicketsStore::setIsMoreMessages(bool value)
{
    shared::assign(this, _isMoreMessages, value, &TicketsStore::isMoreMessagesChanged);
}

void TicketsStore::setIsMessagesLoadFailed(bool value)
{
    shared::assign(this, _isMessagesLoadFailed, value, &TicketsStore::isMessagesLoadFailedChanged);
}

void TicketsStore::setIsLoadingMoreTickets(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingMoreTickets, value, &TicketsStore::isLoadingMoreTicketsChanged);
}

} // namespace tervane::app

#include "moc_tickets_store.cpp"
