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
    std::vector<QCoro::Task<>> loads;
    loads.push_back(fetchInfo());
    loads.push_back(fetchCoupons());
    co_await shared::awaitAll(std::move(loads));
}

QCoro::Task<> PartnerProgramService::fetchInfo()
{
    QPointer<PartnerProgramService> self(this);
    const auto useCase = _useCases.fetchPartnerProgramInfoUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto info = co_await _requests->handle(request);
    if (!info || !self)
        co_return;
    shared::Action action;
    shared::assign(this, _info, *info, &PartnerProgramService::infoChanged);
}

QCoro::Task<> PartnerProgramService::fetchCoupons()
{
    QPointer<PartnerProgramService> self(this);
    const auto useCase = _useCases.fetchPartnerCouponsUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto coupons = co_await _requests->handle(request);
    if (!coupons || !self)
        co_return;
    shared::Action action;
    shared::assign(this, _coupons, coupons->coupons, &PartnerProgramService::couponsChanged);
    shared::assign(this, _canCreateCoupon, coupons->canCreate, &PartnerProgramService::canCreateCouponChanged);
}

QCoro::Task<bool> PartnerProgramService::createCoupon()
{
    QPointer<PartnerProgramService> self(this);
    const auto useCase = _useCases.createPartnerCouponUseCase;
    const auto request = [useCase] { return useCase->execute(); };
    const auto created = co_await _requests->handle(request);
    if (!created.value_or(false) || !self)
        co_return false;
    co_await fetchCoupons();
    co_return true;
}

} // namespace tervane::app

#include "moc_partner_program_service.cpp"
