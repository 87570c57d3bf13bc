/*
 * Gives the views one object for the FAQ, the countries, the policy and agreement texts, the FAQ
 * search and the feedback form, while the loaded data stays in DirectoryService. Models and load
 * states are read through to the service and its status signals are relayed; the two texts are
 * copied in by a reaction. The constructor sets up these links before it starts init(), so the
 * first load finds them in place. The service pointers are QPointers, so without a service the
 * getters fall back to defaults. Coroutines that touch the store after a wait first check that it
 * still exists.
 */
#include "app/logic/directory/directory_store.h"

#include "app/logic/directory/directory_service.h"
#include "app/logic/locale/locale_service.h"
#include "app/navigation/navigation_service.h"
#include "resources/enum_texts.h"
#include "shared/async/await_all.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"

namespace tervane::app {

namespace {

// A retry loads again only after a failure, and never while a load is on its way (Retry pressed
// twice, the screen opened again during the load). The fetch is the caller's: held by reference,
// no temporary of it spans the wait.
template<typename Fetch>
QCoro::Task<> retryFailed(const shared::LoadStatus &status, const Fetch &fetch)
{
    // Both flags count: a status that still says failed while the next attempt runs (isFailed
    // true, isLoading true) returns here, and so does one without a failure.
    if (!status.isFailed || status.isLoading)
        co_return;
    co_await fetch();
}

} // namespace

DirectoryStore::DirectoryStore(DirectoryService *service, LocaleService *localeService, NavigationService &navigation,
                               shared::Clock &clock, ChatOpener chatOpener, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _localeService(localeService)
    , _navigation(navigation)
    , _clock(clock)
    , _chatOpener(std::move(chatOpener))
{
    if (localeService)
        connect(localeService, &LocaleService::selectLocalizationChanged, this, &DirectoryStore::selectLocalizationChanged);
    // Signals are relayed to signals because the store keeps no copy of the load states: bindings
    // are told to read again, and the getters then ask the service. One documents signal covers
    // both the policy and the agreement.
    if (service) {
        connect(service, &DirectoryService::faqStatusChanged, this, &DirectoryStore::faqStatusChanged);
        connect(service, &DirectoryService::countriesStatusChanged, this, &DirectoryStore::countriesStatusChanged);
        connect(service, &DirectoryService::documentsStatusChanged, this, &DirectoryStore::documentsStatusChanged);
    }
    using Texts = std::pair<QString, QString>;
    // The two texts are watched as one pair and kept as copies in the store. Firing immediately
    // takes over what the service already holds, without waiting for its next signal.
    _disposer = shared::Reaction<Texts>(
                    [this] {
                        return _service ? Texts{_service->policyContent(), _service->agreementContent()} : Texts{};
                    },
                    [this](const Texts &texts) {
                        shared::Action action;
                        // The effect runs for a change in either text, so each half is compared on
                        // its own. If only the agreement goes from "A" to "B", the policy views
                        // get no signal.
                        if (_policyContent != texts.first) {
                            _policyContent = texts.first;
                            shared::notify(this, &DirectoryStore::policyContentChanged);
                        }
                        if (_agreementContent != texts.second) {
                            _agreementContent = texts.second;
                            shared::notify(this, &DirectoryStore::agreementContentChanged);
                        }
                    })
                    .on(service, &DirectoryService::policyContentChanged)
                    .on(service, &DirectoryService::agreementContentChanged)
                    .fireImmediately()
                    .start();
    shared::spawn(init());
}

DirectoryStore::~DirectoryStore() = default;

QAbstractListModel *DirectoryStore::countriesList() const
{
    return _service ? _service->countriesModel() : nullptr;
}

QAbstractListModel *DirectoryStore::faqList() const
{
    return _service ? _service->faqModel() : nullptr;
}

QString DirectoryStore::selectLocalization() const
{
    // Without a locale service the language is "ru", the same value LocaleService starts with.
    return _localeService ? _localeService->selectLocalization() : QStringLiteral("ru");
}

QCoro::Task<> DirectoryStore::init()
{
    // The store or the service may be destroyed while the loads run. These guards live in the
    // coroutine frame, so they can still be checked after the wait, when "this" may be gone.
    QPointer<DirectoryStore> self(this);
    QPointer<DirectoryService> service = _service;
    if (!service)
        co_return;
    setIsLoadingDirectory(true);
    // Read once, so the three loads ask for the same language even if the user switches it
    // meanwhile.
    const QString lang = selectLocalization();
    std::vector<QCoro::Task<>> loads;
    // The lambda gives a plain Task<> for the vector, whatever fetchFAQ returns. It captures
    // nothing on purpose: a coroutine lambda reads captures through its closure, which dies at the
    // end of this statement, while parameters are kept in the coroutine frame.
    loads.push_back([](DirectoryService *s, QString l) -> QCoro::Task<> { co_await s->fetchFAQ(std::move(l)); }(service, lang));
    loads.push_back(service->fetchPolicy(lang));
    loads.push_back(service->fetchAgreement(lang));
    try {
        co_await shared::awaitAll(std::move(loads));
    } catch (...) {
        // The busy flag has to drop on failure too, or the views would go on showing a load; the
        // error then continues to whoever awaits init().
        if (self)
            self->setIsLoadingDirectory(false);
        throw;
    }
    if (self)
        self->setIsLoadingDirectory(false);
}

bool DirectoryStore::isFaqLoadFailed() const
{
    return _service && _service->faqStatus().isFailed;
}

bool DirectoryStore::isLoadingFaq() const
{
    return _service && _service->faqStatus().isLoading;
}

QCoro::Task<> DirectoryStore::retryFaqAsync()
{
    const QPointer<DirectoryService> service = _service;
    if (!service)
        co_return;
    // A named local, because retryFailed only keeps a reference to it: it lives in this
    // coroutine's frame until the co_await below is over. The language is the one in force when
    // the retry starts.
    const auto fetch = [service, lang = selectLocalization()] { return service->fetchFAQ(lang); };
    co_await retryFailed(service->faqStatus(), fetch);
}

void DirectoryStore::retryFaq()
{
    shared::spawn(retryFaqAsync());
}

bool DirectoryStore::isCountriesLoadFailed() const
{
    return _service && _service->countriesStatus().isFailed;
}

bool DirectoryStore::isLoadingCountries() const
{
    return _service && _service->countriesStatus().isLoading;
}

bool DirectoryStore::isPolicyLoadFailed() const
{
    return _service && _service->policyStatus().isFailed;
}

bool DirectoryStore::isLoadingPolicy() const
{
    return _service && _service->policyStatus().isLoading;
}

bool DirectoryStore::isAgreementLoadFailed() const
{
    return _service && _service->agreementStatus().isFailed;
}

bool DirectoryStore::isLoadingAgreement() const
{
    return _service && _service->agreementStatus().isLoading;
}

QCoro::Task<> DirectoryStore::retryCountriesAsync()
{
    const QPointer<DirectoryService> service = _service;
    if (!service)
        co_return;
    const auto fetch = [service] { return service->fetchCountries(); };
    co_await retryFailed(service->countriesStatus(), fetch);
}

void DirectoryStore::retryCountries()
{
    shared::spawn(retryCountriesAsync());
}

// The key is taken by value, since the coroutine can outlive the string passed to retryDocument.
QCoro::Task<> DirectoryStore::retryDocumentAsync(QString contentKey)
{
    const QPointer<DirectoryService> service = _service;
    if (!service)
        co_return;
    // Any key other than "policy" selects the agreement. The same flag picks the status and the
    // fetch, so the failure that is checked belongs to the document that is loaded.
    const bool isPolicy = contentKey == QStringLiteral("policy");
    const auto fetch = [service, isPolicy, lang = selectLocalization()] {
        return isPolicy ? service->fetchPolicy(lang) : service->fetchAgreement(lang);
    };
    co_await retryFailed(isPolicy ? service->policyStatus() : service->agreementStatus(), fetch);
}

void DirectoryStore::retryDocument(const QString &contentKey)
{
    shared::spawn(retryDocumentAsync(contentKey));
}

void DirectoryStore::setFaqText(const QString &text)
{
    shared::Action action;
    if (_faqTextController == text)
        return;
    _faqTextController = text;
    shared::notify(this, &DirectoryStore::faqTextControllerChanged);
}

void DirectoryStore::searchAnswer(const QString &query)
{
    shared::Action action;
    // An empty query needs its own branch: contains() is true for an empty string, so the loop
    // would list the whole FAQ.
    if (query.isEmpty() || !_service) {
        _findFaqList.setItems({});
        return;
    }
    // Both sides are lowercased, so the query "PAY" becomes "pay" and finds "How to Pay". The
    // result is a snapshot; a later FAQ reload shows in it only after another search.
    const QString needle = query.toLower();
    QList<domain::FAQModel> found;
    for (const auto &entry : _service->faqList()) {
        if (entry.titleQustion.toLower().contains(needle) || entry.titleAnswer.toLower().contains(needle))
            found.append(entry);
    }
    _findFaqList.setItems(found);
}

void DirectoryStore::changeFeedbackDepartment(shared::SupportDepartmentType department)
{
    shared::Action action;
    setDepartment(department);
}

void DirectoryStore::resetFeedback()
{
    shared::Action action;
    setDepartment(shared::SupportDepartmentType::support);
    setFeedbackText(QString());
}

void DirectoryStore::endSession()
{
    shared::Action action;
    // Makes tickets in flight stale: one started under number 0 finds 1 after its wait and stops.
    // It then leaves the busy flag alone, which is why the flag is cleared here.
    ++_sessionGeneration;
    setIsLoadingCreateTicket(false);
    setDepartment(shared::SupportDepartmentType::support);
    setFeedbackText(QString());
}

QCoro::Task<> DirectoryStore::createTicket(QString text, shared::AppLocalizations localizations)
{
    // One ticket at a time: a second tap while one is on its way sends nothing.
    if (_isLoadingCreateTicket)
        co_return;
    QPointer<DirectoryStore> self(this);
    const quint64 session = _sessionGeneration;
    const auto current = [&self, session] { return self && self->_sessionGeneration == session; };
    // Set before the first wait, so a second call made during the pause below is already turned
    // away.
    setIsLoadingCreateTicket(true);
    co_await _clock.sleep(std::chrono::seconds(1));
    // A session that ended during the pause sends nothing at all.
    if (!current())
        co_return;
    if (!self->_service) {
        self->setIsLoadingCreateTicket(false);
        co_return;
    }
    // Read after the pause, so a department changed during it still counts, while the text is the
    // one passed in. One copy serves both the title and the request, which keeps them in
    // agreement.
    const auto department = self->_department;
    const QString title = feedbackTitle(department, localizations);
    const bool sent = co_await self->_service->createTicket(title, text, department);
    // Answered after a sign-out: the form and the busy flag belong to the next session now.
    if (!current())
        co_return;
    self->setIsLoadingCreateTicket(false);
    // A refused ticket leaves the text and the department in the form, so the user can send again.
    if (!sent)
        co_return;
    self->setFeedbackText(QString());
    self->changeFeedbackDepartment(shared::SupportDepartmentType::support);
    self->_navigation.showSnackBar(localizations.pick(QStringLiteral("Письмо отправлено!"), QStringLiteral("Email sent!")),
                                   3, SnackBarType::success);
}

void DirectoryStore::sendFeedback()
{
    if (_feedbackText.isEmpty())
        return;
    // The text goes in as a copy; edits made while the ticket is on its way do not alter it.
    shared::spawn(createTicket(_feedbackText, shared::AppLocalizations(shared::localeFromLanguageCode(selectLocalization()))));
}

QCoro::Task<> DirectoryStore::openChatScreenAsync(QString email)
{
    if (!_chatOpener) {
        shared::Log::i(QStringLiteral("The support chat is not available on this platform"), QStringLiteral("directory"));
        co_return;
    }
    co_await _chatOpener(std::move(email), selectLocalization());
}

void DirectoryStore::openChatScreen(const QString &email)
{
    shared::spawn(openChatScreenAsync(email));
}

void DirectoryStore::disposeControllers()
{
    // From here on the policy and agreement copies stop following the service. The relayed status
    // signals are separate connections and go on.
    _disposer.dispose();
}

void DirectoryStore::setFaqSearchText(const QString &text)
{
    if (_faqSearchText == text)
        return;
    _faqSearchText = text;
    shared::notify(this, &DirectoryStore::faqSearchTextChanged);
}

void DirectoryStore::setFeedbackText(const QString &text)
{
    // Besides sparing needless signals, the check ends the loop of a two-way binding, where the
    // field writes back the value it was just given.
    if (_feedbackText == text)
        return;
    _feedbackText = text;
    shared::notify(this, &DirectoryStore::feedbackTextChanged);
}

void DirectoryStore::setIsLoadingDirectory(bool value)
{
    shared::Action action;
    if (_isLoadingDirectory == value)
        return;
    _isLoadingDirectory = value;
    shared::notify(this, &DirectoryStore::isLoadingDirectoryChanged);
}

void DirectoryStore::setIsLoadingCreateTicket(bool value)
{
    shared::Action action;
    if (_isLoadingCreateTicket == value)
        return;
    _isLoadingCreateTicket = value;
    shared::notify(this, &DirectoryStore::isLoadingCreateTicketChanged);
}

void DirectoryStore::setDepartment(shared::SupportDepartmentType value)
{
    if (_department == value)
        return;
    _department = value;
    shared::notify(this, &DirectoryStore::selectedFeedbackDepartmentChanged);
}

} // namespace tervane::app

#include "moc_directory_store.cpp"
