/*
 * Mirrors the service's state for the partner screen and adds the state that belongs to the screen
 * alone: busy flags and the copied mark. Data flows one way: actions call the service, its signals
 * trigger the reaction, and the reaction copies a snapshot into this store. Results are therefore
 * never taken from the awaited calls themselves. The plain actions spawn their awaitable
 * counterparts.
 */
#include "app/logic/billing/partner_program_store.h"

#include "app/logic/billing/partner_program_service.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

namespace tervane::app {

PartnerProgramStore::PartnerProgramStore(PartnerProgramService *service, std::shared_ptr<shared::Clock> clock,
                                         ClipboardWriter writeClipboard, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _clock(std::move(clock))
    , _writeClipboard(std::move(writeClipboard))
{
    const QPointer<PartnerProgramService> source(service);
    _disposer = shared::Reaction<Mirror>(
                    [source] {
                        // With the service gone, the snapshot falls back to empty values and
                        // default statuses.
                        if (!source)
                            return Mirror();
                        return Mirror{source->info(), source->coupons(), source->canCreateCoupon(),
                                      source->infoStatus(), source->couponsStatus()};
                    },
                    [this](const Mirror &mirror) { apply(mirror); })
                    .on(service, &PartnerProgramService::infoChanged)
                    .on(service, &PartnerProgramService::couponsChanged)
                    .on(service, &PartnerProgramService::canCreateCouponChanged)
                    .on(service, &PartnerProgramService::loadStatusChanged)
                    .fireImmediately()
                    .start();
    // Comes last, so the mirror is already connected when the load changes its first status.
    shared::spawn(fetch());
}

PartnerProgramStore::~PartnerProgramStore() = default;

void PartnerProgramStore::apply(const Mirror &mirror)
{
    shared::Action action;
    shared::assign(this, _info, mirror.info, &PartnerProgramStore::infoChanged);
    shared::assign(this, _coupons, mirror.coupons, &PartnerProgramStore::couponsChanged);
    shared::assign(this, _canCreateCoupon, mirror.canCreateCoupon, &PartnerProgramStore::canCreateCouponChanged);
    // Both statuses raise the same signal because isLoaded and isLoadFailed are each computed from
    // the pair.
    shared::assign(this, _infoStatus, mirror.infoStatus, &PartnerProgramStore::loadStatusChanged);
    shared::assign(this, _couponsStatus, mirror.couponsStatus, &PartnerProgramStore::loadStatusChanged);
}

void PartnerProgramStore::setIsLoading(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoading, value, &PartnerProgramStore::isLoadingChanged);
}

void PartnerProgramStore::setIsCreatingCoupon(bool value)
{
    shared::Action action;
    shared::assign(this, _isCreatingCoupon, value, &PartnerProgramStore::isCreatingCouponChanged);
}

void PartnerProgramStore::setCopiedValue(const QString &value)
{
    shared::Action action;
    shared::assign(this, _copiedValue, value, &PartnerProgramStore::copiedValueChanged);
}

QCoro::Task<> PartnerProgramStore::fetch()
{
    if (!_service)
        co_return;
    QPointer<PartnerProgramStore> self(this);
    // The callback captures a plain this, so the scope also gets the guarded pointer: the store
    // may be destroyed while the load is awaited.
    const shared::BusyScope busy(self, [this](bool value) { setIsLoading(value); });
    const QPointer<PartnerProgramService> service = _service;
    co_await service->fetch();
}

QCoro::Task<> PartnerProgramStore::retryAsync()
{
    // The guard sits here and not in fetch(), which starts a load whenever it is called.
    if (_isLoading)
        co_return;
    co_await fetch();
}

QCoro::Task<> PartnerProgramStore::createCouponAsync()
{
    if (_isCreatingCoupon || !_service)
        co_return;
    QPointer<PartnerProgramStore> self(this);
    const shared::BusyScope busy(self, [this](bool value) { setIsCreatingCoupon(value); });
    const QPointer<PartnerProgramService> service = _service;
    // The result is not needed: a new coupon arrives through the mirror. The busy flag covers the
    // list reload too, since the service awaits it before returning.
    co_await service->createCoupon();
}

// The text is taken by value because the coroutine outlives the caller's reference.
QCoro::Task<> PartnerProgramStore::copyAsync(QString value)
{
    QPointer<PartnerProgramStore> self(this);
    if (_writeClipboard)
        _writeClipboard(value);
    setCopiedValue(value);
    // The local share keeps the clock alive through the sleep even if the store is destroyed. For
    // example, with A copied at 0 ms and B at 1500 ms, A's wake at 2000 ms leaves B marked, and
    // B's own wake clears it at 3500 ms.
    const auto clock = _clock;
    co_await clock->sleep(copiedMarkDuration);
    // A later copy owns the mark now; only this copy's own mark is cleared.
    if (self && _copiedValue == value)
        setCopiedValue(QString());
}

// Ends the mirroring only; loads and copy timers already running are not cancelled here.
void PartnerProgramStore::dispose()
{
    _disposer.dispose();
}

QString PartnerProgramStore::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // The single arg call fills every placeholder at once, so a percent sequence inside a coupon
    // is not substituted.
    return QStringLiteral("info: %1,\ncoupons: [%2],\ncanCreateCoupon: %3,\nisLoading: %4,\nisCreatingCoupon: %5,\n"
                          "copiedValue: %6")
        .arg(_info.toString(), _coupons.join(QStringLiteral(", ")), flag(_canCreateCoupon), flag(_isLoading),
             flag(_isCreatingCoupon), _copiedValue);
}

void PartnerProgramStore::retry()
{
    shared::spawn(retryAsync());
}

void PartnerProgramStore::reloadFailed()
{
    // One failed half is enough, and retry then asks for both halves again.
    if (isLoadFailed())
        retry();
}

void PartnerProgramStore::createCoupon()
{
    shared::spawn(createCouponAsync());
}

void PartnerProgramStore::copy(const QString &value)
{
    shared::spawn(copyAsync(value));
}

} // namespace tervane::app

#include "moc_partner_program_store.cpp"
