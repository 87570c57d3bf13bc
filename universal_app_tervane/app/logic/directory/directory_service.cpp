#include "app/logic/directory/directory_service.h"

#include "app/logic/app_use_cases.h"
#include "app/shell/network_request_handler.h"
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

DirectoryService::DirectoryService(std::shared_ptr<AppUseCases> useCases, QObject *parent)
    : QObject(parent)
    , _useCases(std::move(useCases))
{
    shared::spawn(init());
}

DirectoryService::~DirectoryService() = default;

QCoro::Task<> DirectoryService::init()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back([](DirectoryService *self) -> QCoro::Task<> { co_await self->fetchCountries(); }(this));
    loads.push_back(fetchPolicy(QStringLiteral("ru")));
    loads.push_back(fetchAgreement(QStringLiteral("ru")));
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<bool> DirectoryService::fetchCountries()
{
    QPointer<DirectoryService> self(this);
    auto useCases = _useCases;
    // Named first: g++ 12 destroys capturing lambdas built inside a co_await expression twice.
    auto request = [useCases] { return useCases->fetchCountriesUseCase().execute(); };
    const auto countries = co_await NetworkRequestHandler::handle(std::move(request));
    if (!self || !countries)
        co_return false;
    shared::Action action;
    self->_countries.setItems(*countries);
    shared::notify(self.data(), &DirectoryService::countriesListChanged);
    co_return true;
}

QCoro::Task<> DirectoryService::fetchPolicy(QString lang)
{
    QPointer<DirectoryService> self(this);
    auto useCases = _useCases;
    auto request = [useCases, lang] { return useCases->fetchContentUseCase().execute(QStringLiteral("policy"), lang); };
    auto options = HandleOptions::withoutSnackBar();
    const auto content = co_await NetworkRequestHandler::handle(std::move(request), std::move(options));
    if (!self || !content || self->_policyContent == content->content)
        co_return;
    self->_policyContent = content->content;
    shared::notify(self.data(), &DirectoryService::policyContentChanged);
}

QCoro::Task<> DirectoryService::fetchAgreement(QString lang)
{
    QPointer<DirectoryService> self(this);
    auto useCases = _useCases;
    auto request = [useCases, lang] {
        return useCases->fetchContentUseCase().execute(QStringLiteral("agreement"), lang);
    };
    auto options = HandleOptions::withoutSnackBar();
    const auto content = co_await NetworkRequestHandler::handle(std::move(request), std::move(options));
    if (!self || !content || self->_agreementContent == content->content)
        co_return;
    self->_agreementContent = content->content;
    shared::notify(self.data(), &DirectoryService::agreementContentChanged);
}

QCoro::Task<bool> DirectoryService::fetchFAQ(QString lang)
{
    QPointer<DirectoryService> self(this);
    auto useCases = _useCases;
    auto request = [useCases, lang] {
        shared::Json query = shared::Json::object();
        query["lang"] = lang;
        query["key"] = "tervane_faq";
        return useCases->fetchFAQUseCase().execute(std::move(query));
    };
    const auto faq = co_await NetworkRequestHandler::handle(std::move(request));
    if (!self || !faq)
        co_return false;
    shared::Action action;
    self->_faq.setItems(*faq);
    shared::notify(self.data(), &DirectoryService::faqListChanged);
    co_return true;
}

QCoro::Task<bool> DirectoryService::createTicket(QString title, QString text, shared::SupportDepartmentType department)
{
    auto useCases = _useCases;
    domain::CreateTicketModel ticket;
    ticket.name = std::move(title);
    ticket.text = std::move(text);
    ticket.department = department;
    auto request = [useCases, ticket] { return useCases->createTicketUseCase().execute(ticket); };
    const auto created = co_await NetworkRequestHandler::handle(std::move(request));
    co_return created.has_value();
}

} // namespace tervane::app

#include "moc_directory_service.cpp"
