/*
 * Loads the partner figures and coupons through the request handler and keeps the last good values
 * beside a status for each. Both loads follow one path: mark the status as begun, await the
 * request, drop the answer if the service is gone or the load is no longer current, then store
 * values and outcome. Creating a coupon ends in the same coupon load, so the list is written in
 * one place.
 */
#include "app/logic/billing/partner_program_service.h"

#include "app/network/network_request_handler.h"
#include "shared/async/await_all.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

#include <vector>

namespace tervane::app {

PartnerProgramService::PartnerProgramService(std::shared_ptr<NetworkRequestHandler> requests,
                                             billing::BillingUseCases useCases, QObject *parent)
    : QObject(parent)
    , _requests(std::move(requests))
    , _useCases(std::move(useCases))
{
}

PartnerProgramService::~PartnerProgramService() = default;

QCoro::Task<> PartnerProgramService::fetch()
{
    // QCoro tasks start when called, so both requests are under way before the wait begins.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(fetchInfo());
    loads.push_back(fetchCoupons());
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<> PartnerProgramService::fetchInfo()
{
    QPointer<PartnerProgramService> self(this);
    shared::LoadStatus status = _infoStatus;
    const quint64 generation = status.begin();
    setStatus(&PartnerProgramService::_infoStatus, status);
    const auto useCase = _useCases.fetchPartnerProgramInfoUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto info = co_await _requests->handle(request);
    // Members may be touched only after this check: the service can be destroyed, or a newer load
    // begun, during the await.
    if (!self || !_infoStatus.isCurrent(generation))
        co_return;
    shared::Action action;
    // Read again because the local copy dates from before the wait.
    status = _infoStatus;
    if (info) {
        shared::assign(this, _info, *info, &PartnerProgramService::infoChanged);
        status.succeed();
    } else {
        // The previous figures stay in place, so only the status tells that they are stale.
        status.fail();
    }
    setStatus(&PartnerProgramService::_infoStatus, status);
}

QCoro::Task<> PartnerProgramService::fetchCoupons()
{
    QPointer<PartnerProgramService> self(this);
    shared::LoadStatus status = _couponsStatus;
    const quint64 generation = status.begin();
    setStatus(&PartnerProgramService::_couponsStatus, status);
    const auto useCase = _useCases.fetchPartnerCouponsUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto coupons = co_await _requests->handle(request);
    if (!self || !_couponsStatus.isCurrent(generation))
        co_return;
    shared::Action action;
    status = _couponsStatus;
    if (coupons) {
        shared::assign(this, _coupons, coupons->coupons, &PartnerProgramService::couponsChanged);
        shared::assign(this, _canCreateCoupon, coupons->canCreate, &PartnerProgramService::canCreateCouponChanged);
        status.succeed();
    } else {
        status.fail();
    }
    setStatus(&PartnerProgramService::_couponsStatus, status);
}

// Both statuses share one signal, so a listener has to read both again.
void PartnerProgramService::setStatus(shared::LoadStatus PartnerProgramService::*status,
                                      const shared::LoadStatus &value)
{
    shared::Action action;
    shared::assign(this, this->*status, value, &PartnerProgramService::loadStatusChanged);
}

QCoro::Task<bool> PartnerProgramService::createCoupon()
{
    QPointer<PartnerProgramService> self(this);
    const auto useCase = _useCases.createPartnerCouponUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto created = co_await _requests->handle(request);
    // A failed request and a server refusal both end here as false.
    if (!created.value_or(false) || !self)
        co_return false;
    co_await fetchCoupons();
    // Still true if the reload failed; that failure shows only in the coupons' status.
    co_return true;
}

} // namespace tervane::app

#include "moc_partner_program_service.cpp"
