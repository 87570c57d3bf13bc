/*
 * Loads balance data through the request handler and publishes it as properties. Each load follows
 * one pattern: note a generation, wait for the answer, then store it only if the service still
 * exists and no newer load has replaced it. Balance and payment systems keep their generation
 * inside a LoadStatus, while operations use a counter raised by clearing loads. Since every wait
 * can outlive the object, a QPointer is checked before members are touched again.
 */
#include "app/logic/billing/balance_service.h"

#include "app/network/network_request_handler.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

namespace tervane::app {

using shared::Json;

BalanceService::BalanceService(std::shared_ptr<NetworkRequestHandler> requests, billing::BillingUseCases useCases,
                               QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

BalanceService::~BalanceService() = default;

QCoro::Task<> BalanceService::init()
{
    QPointer<BalanceService> self(this);
    co_await fetchBalance();
    // The service can be destroyed during any of these waits, so each next step first checks that
    // it is still there. The results are ignored on purpose of going on after a failure.
    if (self)
        co_await fetchPaymentMethods();
    if (self)
        co_await fetchOperations(true);
}

QCoro::Task<bool> BalanceService::fetchBalance(HandleOptions options)
{
    QPointer<BalanceService> self(this);
    shared::LoadStatus status = _balanceStatus;
    // begin() works on a copy, which is then assigned back so that the change is signalled; the
    // generation it returns identifies this request after the wait.
    const quint64 generation = status.begin();
    setBalanceStatus(status);
    // The request captures the use case itself rather than this, so it stays valid if the service
    // goes away while it runs.
    const auto useCase = _useCases.fetchBalanceUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto balance = co_await _requests->handle(request, std::move(options));
    // A stale answer changes no state, yet the caller still learns whether its own request brought
    // a value.
    if (!self || !_balanceStatus.isCurrent(generation))
        co_return balance.has_value();
    shared::Action action;
    status = _balanceStatus;
    if (balance) {
        // The value is stored before the status turns to loaded, so whoever reacts to the status
        // finds the new balance. On failure the old figure stays in place and only the status
        // marks it as unknown.
        shared::assign(this, _balance, *balance, &BalanceService::balanceChanged);
        status.succeed();
    } else {
        status.fail();
    }
    setBalanceStatus(status);
    co_return balance.has_value();
}

QCoro::Task<bool> BalanceService::fetchPaymentMethods()
{
    QPointer<BalanceService> self(this);
    shared::LoadStatus status = _paymentMethodsStatus;
    const quint64 generation = status.begin();
    setPaymentMethodsStatus(status);
    const auto useCase = _useCases.fetchPaymentUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto systems = co_await _requests->handle(request);
    if (!self || !_paymentMethodsStatus.isCurrent(generation))
        co_return systems.has_value();
    shared::Action action;
    status = _paymentMethodsStatus;
    if (systems) {
        shared::assign(this, _paymentMethodsList, *systems, &BalanceService::paymentMethodsListChanged);
        status.succeed();
    } else {
        // Unknown, not empty: no list is shown in place of the one that failed.
        shared::assign(this, _paymentMethodsList, QList<billing::PaymentModel>(),
                       &BalanceService::paymentMethodsListChanged);
        status.fail();
    }
    setPaymentMethodsStatus(status);
    co_return systems.has_value();
}

void BalanceService::setBalanceStatus(const shared::LoadStatus &status)
{
    shared::Action action;
    shared::assign(this, _balanceStatus, status, &BalanceService::balanceStatusChanged);
}

void BalanceService::setPaymentMethodsStatus(const shared::LoadStatus &status)
{
    shared::Action action;
    shared::assign(this, _paymentMethodsStatus, status, &BalanceService::paymentMethodsStatusChanged);
}

QCoro::Task<> BalanceService::fetchOperations(bool clear)
{
    QPointer<BalanceService> self(this);
    if (clear) {
        // Raised before the request goes out, so pages still under way belong to an older
        // generation and are dropped on arrival.
        ++_operationsGeneration;
        shared::Action action;
        shared::assign(this, _operations, QList<billing::OperationModel>(), &BalanceService::operationsChanged);
    }
    const quint64 generation = _operationsGeneration;
    const bool isFirstPage = clear || _operations.isEmpty();
    Json query = Json::object();
    query["limit"] = operationsPageLimit;
    // The offset is the number of rows held: with 100 loaded, the next page asks for offset 100
    // and limit 100, and a clearing load asks for offset 0.
    query["offset"] = clear ? qsizetype(0) : _operations.size();
    const auto useCase = _useCases.fetchOperationsUseCase;
    const auto request = [useCase, query] { return useCase->execute(query); };
    const auto page = co_await _requests->handle(request);
    if (!self || generation != _operationsGeneration)
        co_return;
    shared::Action action;
    if (!page) {
        // A failed later page leaves the rows and the flag alone; only a failed first page makes
        // the whole list unknown.
        if (isFirstPage)
            shared::assign(this, _isOperationsLoadFailed, true, &BalanceService::isOperationsLoadFailedChanged);
        co_return;
    }
    // Reset only when a page arrives, so the failure stays visible while a retry is running.
    shared::assign(this, _isOperationsLoadFailed, false, &BalanceService::isOperationsLoadFailedChanged);
    // A paging load appends to the list as it is after the wait, a clearing load starts from an
    // empty one.
    QList<billing::OperationModel> operations = clear ? QList<billing::OperationModel>() : _operations;
    operations.append(page->items);
    shared::assign(this, _operations, operations, &BalanceService::operationsChanged);
    shared::assign(this, _isMoreOperations, page->hasMore, &BalanceService::isMoreOperationsChanged);
}

QCoro::Task<QString> BalanceService::fetchUrlPayment(Json body)
{
    // No member is used after the wait, so this method needs no check that the service still
    // exists.
    const auto useCase = _useCases.payUseCase;
    const auto request = [useCase, body] { return useCase->execute(body); };
    const auto url = co_await _requests->handle(request);
    co_return url.value_or(QString());
}

} // namespace tervane::app

#include "moc_balance_service.cpp"
