/*
 * Runs billing use cases through the shared request handler and hands back optional results, empty
 * when a request fails. loadSubscriptions alone changes the object's state: it stores the fetched
 * table and signals the change. The price and order requests pass their JSON body through and
 * leave the stored table untouched.
 */
#include "app/logic/billing/subscriptions_service.h"

#include "app/network/network_request_handler.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

namespace tervane::app {

SubscriptionsService::SubscriptionsService(std::shared_ptr<NetworkRequestHandler> requests,
                                           billing::BillingUseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

SubscriptionsService::~SubscriptionsService() = default;

QCoro::Task<> SubscriptionsService::fetchSubscriptions()
{
    co_await loadSubscriptions();
}

QCoro::Task<bool> SubscriptionsService::loadSubscriptions()
{
    // The service may be destroyed while the request is pending, so self is tested before any
    // member is written.
    QPointer<SubscriptionsService> self(this);
    const auto useCase = _useCases.fetchPriceUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    // The table loads in the background; a failure leaves the last one in place, silently.
    const auto options = HandleOptions::withoutSnackBar();
    const auto groups = co_await _requests->handle(request, options);
    if (!groups || !self)
        co_return false;
    shared::Action action;
    shared::assign(this, _subscriptionsList, *groups, &SubscriptionsService::subscriptionsListChanged);
    co_return true;
}

QCoro::Task<std::optional<billing::CalcAmountModel>> SubscriptionsService::calcAmountOrder(shared::Json body,
                                                                                          bool showSnackBarError)
{
    const auto useCase = _useCases.calcAmountUseCase;
    // The request captures copies of the use case and body, not this, so it doesn't depend on the
    // service staying alive. No member is touched after the wait either.
    const auto request = [useCase, body] { return useCase->execute(body); };
    HandleOptions options;
    options.showSnackBarError = showSnackBarError;
    const auto amount = co_await _requests->handle(request, options);
    co_return amount;
}

QCoro::Task<bool> SubscriptionsService::createOrder(shared::Json body)
{
    const auto useCase = _useCases.createOrderUseCase;
    const auto request = [useCase, body] { return useCase->execute(body); };
    const auto created = co_await _requests->handle(request);
    // A failed request and an answer of false both come back as false.
    co_return created.value_or(false);
}

} // namespace tervane::app

#include "moc_subscriptions_service.cpp"
