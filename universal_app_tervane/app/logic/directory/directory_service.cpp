/*
 * Loads the countries, the FAQ and two legal texts through the request handler, and sends support
 * tickets the same way. Each load opens a new generation on its LoadStatus, announces it, waits,
 * and checks that the service still exists before touching it. Countries and FAQ then drop an
 * answer that a newer request has overtaken, while the legal texts keep every successful answer
 * under its language. Content is put in place before the status signal goes out, so a listener
 * finds the two in step.
 */
#include "app/logic/directory/directory_service.h"

#include "app/network/network_request_handler.h"
#include "domain/entities/create_ticket_model.h"
#include "domain/usecases/directory/fetch_content_use_case.h"
#include "domain/usecases/directory/fetch_countries_use_case.h"
#include "domain/usecases/settings/fetch_faq_use_case.h"
#include "domain/usecases/tickets/create_ticket_use_case.h"
#include "shared/async/await_all.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"

#include <QPointer>

namespace tervane::app {

DirectoryService::DirectoryService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
    shared::spawn(init());
}

DirectoryService::~DirectoryService() = default;

// QCoro tasks start when they are called, so all three loads have been started before the wait at
// the end.
QCoro::Task<> DirectoryService::init()
{
    std::vector<QCoro::Task<>> loads;
    // The wrapper turns a Task<bool> into the Task<> that the vector holds. The service is passed
    // as a parameter, which the coroutine frame copies; a capture would live in the temporary
    // lambda and be gone after the first suspension.
    loads.push_back([](DirectoryService *self) -> QCoro::Task<> { co_await self->fetchCountries(); }(this));
    loads.push_back(fetchPolicy(QStringLiteral("ru")));
    loads.push_back(fetchAgreement(QStringLiteral("ru")));
    co_await shared::awaitAll(std::move(loads));
}

// False covers three cases: the request failed, a newer one overtook it, or the service was
// destroyed meanwhile. A failure leaves the earlier list in place and changes only the status.
QCoro::Task<bool> DirectoryService::fetchCountries()
{
    QPointer<DirectoryService> self(this);
    const quint64 generation = _countriesStatus.begin();
    shared::notify(this, &DirectoryService::countriesStatusChanged);
    auto useCases = _useCases;
    // Named first: g++ 12 destroys capturing lambdas built inside a co_await expression twice.
    auto request = [useCases] { return useCases.fetchCountriesUseCase->execute(); };
    const auto countries = co_await _requests->handle(std::move(request));
    if (!self || !self->_countriesStatus.isCurrent(generation))
        co_return false;
    shared::Action action;
    if (countries) {
        self->_countries.setItems(*countries);
        self->_countriesStatus.succeed();
    } else {
        self->_countriesStatus.fail();
    }
    shared::notify(self.data(), &DirectoryService::countriesStatusChanged);
    co_return countries.has_value();
}

// The policy and the agreement share fetchText(); the member pointers say which cache, shown text
// and signal to use.
QCoro::Task<> DirectoryService::fetchPolicy(QString lang)
{
    return fetchText(QStringLiteral("policy"), std::move(lang), &DirectoryService::_policyTexts,
                     &DirectoryService::_policyContent, &DirectoryService::policyContentChanged);
}

QCoro::Task<> DirectoryService::fetchAgreement(QString lang)
{
    return fetchText(QStringLiteral("agreement"), std::move(lang), &DirectoryService::_agreementTexts,
                     &DirectoryService::_agreementContent, &DirectoryService::agreementContentChanged);
}

// The strings are taken by value because the coroutine outlives the call, and references could
// dangle after the wait. Example: "ru" is loading when "en" is asked for. shownLanguage becomes
// "en", so the late Russian answer goes into byLanguage and the screen stays as it is.
QCoro::Task<> DirectoryService::fetchText(QString key, QString lang, LocalizedText DirectoryService::*text,
                                          QString DirectoryService::*shown, void (DirectoryService::*changed)())
{
    QPointer<DirectoryService> self(this);
    (this->*text).shownLanguage = lang;
    const quint64 generation = (this->*text).status.begin();
    // A text kept in this language shows at once and counts as loaded; the request only renews it.
    if (const auto kept = (this->*text).byLanguage.constFind(lang); kept != (this->*text).byLanguage.cend()) {
        show(*kept, shown, changed);
        (this->*text).status.succeed();
    }
    shared::notify(this, &DirectoryService::documentsStatusChanged);
    auto useCases = _useCases;
    auto request = [useCases, key, lang] { return useCases.fetchContentUseCase->execute(key, lang); };
    auto options = HandleOptions::withoutSnackBar();
    const auto content = co_await _requests->handle(std::move(request), std::move(options));
    if (!self)
        co_return;
    // Bound only after the wait and the check on self, since it refers to a member of the service.
    LocalizedText &entry = self->*text;
    if (content)
        entry.byLanguage.insert(lang, content->content);
    // Another language is shown now: this answer is only kept for it.
    if (entry.shownLanguage != lang)
        co_return;
    shared::Action action;
    // A good answer in the shown language is accepted even from an older generation. A failure
    // counts only if it belongs to the newest request and no text is kept: when a renewal of a
    // kept text fails, the status stays loaded and no signal is sent.
    if (content) {
        self->show(content->content, shown, changed);
        entry.status.succeed();
    } else if (entry.status.isCurrent(generation) && !entry.byLanguage.contains(lang)) {
        entry.status.fail();
    } else {
        co_return;
    }
    shared::notify(self.data(), &DirectoryService::documentsStatusChanged);
}

void DirectoryService::show(const QString &content, QString DirectoryService::*shown,
                            void (DirectoryService::*changed)())
{
    // A renewal that brings the same text back causes no change signal.
    if (this->*shown == content)
        return;
    this->*shown = content;
    shared::notify(this, changed);
}

QCoro::Task<bool> DirectoryService::fetchFAQ(QString lang)
{
    QPointer<DirectoryService> self(this);
    // A request for another language overtakes this one: its answer is dropped.
    const quint64 generation = _faqStatus.begin();
    shared::notify(this, &DirectoryService::faqStatusChanged);
    auto useCases = _useCases;
    auto request = [useCases, lang] {
        // Built inside the lambda, so each call has its own object to move away.
        shared::Json query = shared::Json::object();
        query["lang"] = lang;
        query["key"] = "tervane_faq";
        return useCases.fetchFAQUseCase->execute(std::move(query));
    };
    const auto faq = co_await _requests->handle(std::move(request));
    // The generation check must come before the list is replaced, or a slow answer in the previous
    // language would overwrite the newer one.
    if (!self || !self->_faqStatus.isCurrent(generation))
        co_return false;
    shared::Action action;
    if (faq) {
        self->_faq.setItems(*faq);
        self->_faqStatus.succeed();
    } else {
        self->_faqStatus.fail();
    }
    shared::notify(self.data(), &DirectoryService::faqStatusChanged);
    co_return faq.has_value();
}

QCoro::Task<bool> DirectoryService::createTicket(QString title, QString text, shared::SupportDepartmentType department)
{
    // The ticket and the use cases travel inside the request by value. Nothing of the service is
    // read after the wait, so no check on its lifetime is needed.
    auto useCases = _useCases;
    domain::CreateTicketModel ticket;
    ticket.name = std::move(title);
    ticket.text = std::move(text);
    ticket.department = department;
    auto request = [useCases, ticket] { return useCases.createTicketUseCase->execute(ticket); };
    const auto created = co_await _requests->handle(std::move(request));
    co_return created.has_value();
}

} // namespace tervane::app

#include "moc_directory_service.cpp"
