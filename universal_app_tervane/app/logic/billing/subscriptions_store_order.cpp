// SubscriptionsStore: changing the choice of type, period, country and quantity, the MTProxy
// price asked from the server, the coupon, the order and the way to the balance top-up.
#include "app/logic/billing/subscriptions_store.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/subscription_pricing.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/navigation/navigation_service.h"
#include "paths/route_paths.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <array>

namespace tervane::app {

using billing::GroupeInfoSubModel;
using billing::Money;
using shared::Json;
using shared::SubscriptionType;

namespace {

// The navigation index of the orders entry and of the operations entry.
constexpr int ordersRootIndex = 2;
constexpr int operationsRootIndex = 5;

// A whole number as the quantity field may hold it: digits with an optional sign, nothing else.
std::optional<qint64> parseWholeNumber(const QString &text)
{
    // The pattern is anchored, so the whole text has to match. toLongLong alone would also take
    // surrounding spaces, which this check refuses: "+12" gives 12, while " 12", "1.5" and "" give
    // nothing. Being static, the expression is built once and reused.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Matching digits can still be too many for 64 bits. The conversion then reports failure, and
    // the number is treated like unreadable text instead of wrapping.
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The lower bound is applied first and the upper one last, so the upper bound wins when the two
// cross: value 5 with min 1 and max 0 gives 0. std::clamp has undefined behaviour for such bounds.
qint64 clampQuantity(qint64 value, qint64 min, qint64 max)
{
    return std::min(std::max(value, min), max);
}

} // namespace

// ---- Changing the choice -------------------------------------------------------------------

void SubscriptionsStore::changeIndexSub(int index)
{
    if (_disposed)
        return;
    shared::Action action;
    // The index goes in first, because the follow-up asks whether MTProxy is the selected type and
    // has to see the new selection.
    setIndexSub(index);
    afterChoiceChanged();
}

void SubscriptionsStore::changePeriod(int days)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group)
        return;
    shared::Action action;
    // Periods are kept per subscription type, so choosing one for this type leaves the choices of
    // the others alone. The edit is made on a copy and assigned as a whole together with its
    // change signal; writing into the member directly would bypass that.
    auto periods = _periodsMap;
    periods.insert(group->type, days);
    shared::assign(this, _periodsMap, periods, &SubscriptionsStore::periodsMapChanged);
    afterChoiceChanged();
}

void SubscriptionsStore::changeCountry(const QString &code)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group)
        return;
    shared::Action action;
    auto countries = _countryMap;
    countries.insert(group->type, code);
    shared::assign(this, _countryMap, countries, &SubscriptionsStore::countryMapChanged);
    afterChoiceChanged();
}

void SubscriptionsStore::selectQuantity(int quantity)
{
    if (_disposed)
        return;
    // The number did not come from the field, so the field text is rewritten to agree with it.
    // Otherwise commitTypedQuantity would later find the old text and put that quantity back.
    setSelectedQuantity(quantity, true);
}

// Handles text while it is being typed. With max 100, "250" stores 100 and the field is rewritten
// to "100"; "-3" stores 0 and the field becomes "0"; "abc" or an empty field stores 0 but the text
// stays as typed. The lower bound here is 0, not the minimum of the order, so the first digit of a
// longer number is not replaced mid-typing.
void SubscriptionsStore::updateQuantityFromInput(const QString &text, int max)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group)
        return;
    shared::Action action;
    // The field holds what was typed until clamping rewrites it.
    if (_countControllerMap.contains(group->type))
        setCountText(group->type, text);
    const std::optional<qint64> number = parseWholeNumber(text);
    if (!number) {
        setSelectedQuantity(0, false);
        return;
    }
    const qint64 clamped = clampQuantity(*number, 0, max);
    // The field is rewritten just when clamping changed the number, so a valid entry such as "007"
    // keeps its form while 7 is stored.
    setSelectedQuantity(clamped, clamped != *number);
}

// Settles the field on an allowed number, applying the minimum that updateQuantityFromInput leaves
// out. With min 10 and max 100, an empty field and "5" both become 10, and "250" becomes 100. The
// parameters come as max, min while clampQuantity takes min, max; all are integers, so a swap
// would compile without complaint.
void SubscriptionsStore::validateQuantityInput(int max, int min)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group || !_countControllerMap.contains(group->type))
        return;
    const qint64 number = parseWholeNumber(_countControllerMap.value(group->type)).value_or(min);
    setSelectedQuantity(clampQuantity(number, min, max), true);
}

// Brings the stored quantity in line with the field and returns true when that changed it. With 10
// stored and "25" typed, the first call stores 25 and returns true, and the next finds them equal
// and returns false. Unreadable text counts as 0, as does a type with no stored quantity. A change
// also drops the coupon through setSelectedQuantity.
bool SubscriptionsStore::commitTypedQuantity()
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group || !_countControllerMap.contains(group->type))
        return false;
    const QString text = _countControllerMap.value(group->type);
    // Emptied by leaving the checkout: the chips show the kept quantity, and so does the total.
    if (text.isEmpty())
        return false;
    const qint64 typed = parseWholeNumber(text).value_or(0);
    if (typed == _quantitiesMap.value(group->type, 0))
        return false;
    setSelectedQuantity(typed, false);
    return true;
}

void SubscriptionsStore::setCountFocus(bool focused)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group || !_countFocusNodeMap.contains(group->type))
        return;
    shared::Action action;
    auto focusNodes = _countFocusNodeMap;
    focusNodes.insert(group->type, focused);
    shared::assign(this, _countFocusNodeMap, focusNodes, &SubscriptionsStore::countFocusNodeMapChanged);
}

// The common path of every quantity change. It stores the number as given, so bounds are the
// caller's business. The rewrite flag says whether the field must follow; it is false where the
// text is already what the user typed. The follow-up runs last so that the price key is built from
// the new quantity.
void SubscriptionsStore::setSelectedQuantity(qint64 quantity, bool rewrite)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return;
    shared::Action action;
    auto quantities = _quantitiesMap;
    quantities.insert(group->type, quantity);
    shared::assign(this, _quantitiesMap, quantities, &SubscriptionsStore::quantitiesMapChanged);
    if (rewrite && _countControllerMap.contains(group->type))
        setCountText(group->type, QString::number(quantity));
    afterChoiceChanged();
}

// Inserting would create an entry for a type that has none, and other methods read the presence of
// an entry as "this type has a quantity field". Callers therefore check for the entry first.
void SubscriptionsStore::setCountText(SubscriptionType type, const QString &text)
{
    auto controllers = _countControllerMap;
    controllers.insert(type, text);
    shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
}

void SubscriptionsStore::afterChoiceChanged()
{
    // The discount was calculated for the previous choice, so neither it nor the typed code is
    // carried over. This also happens when the same value is chosen again, since the callers do
    // not compare.
    resetCoupon();
    if (isMtProxySelected())
        scheduleMtProxyAmountRefresh();
}

// ---- MTProxy price -------------------------------------------------------------------------

void SubscriptionsStore::scheduleMtProxyAmountRefresh()
{
    // Cancelling before anything else makes each change restart the delay, so a quick run of
    // changes ends in one request for the last choice.
    cancelMtProxyTimer();
    if (!firstGroupOf(SubscriptionType::mtproxy))
        return;
    const std::optional<MtProxyChoice> choice = mtProxyChoice();
    // With no complete choice there is nothing to price: the amount goes back to zero, without the
    // loading state, and any request under way is disowned.
    if (!choice) {
        resetMtProxyAmount();
        return;
    }
    const QString key = subscription_pricing::mtProxyKey(choice->country, choice->period, choice->quantity);
    if (key == _lastPricedMtProxyKey) {
        // Back at the price shown: a request still running for another choice is dropped.
        ++_mtProxyGeneration;
        _pendingMtProxyKey.reset();
        shared::Action action;
        shared::assign(this, _isLoadingMtProxyAmount, false, &SubscriptionsStore::isLoadingMtProxyAmountChanged);
        return;
    }
    // A request for exactly this choice is already running, and its answer will be accepted
    // because the generation is left untouched.
    if (key == _pendingMtProxyKey)
        return;
    // Raising the generation disowns a running request. Forgetting the priced key goes with
    // zeroing the amount below: after choosing A, then B, then A again, the price of A is no
    // longer held and must be asked for again, so the equal-key return above must not catch it.
    ++_mtProxyGeneration;
    _lastPricedMtProxyKey.reset();
    _pendingMtProxyKey.reset();
    // Zero with the loading flag replaces the old price at once, so it is not shown against the
    // new choice during the delay.
    setMtProxyAmount(Money(), true);
    QPointer<SubscriptionsStore> self(this);
    _mtProxyDebounceTimer = _platform.clock->startTimer(mtProxyDebounce, [self] {
        // Queued: the pricing may drop the timer handle, which must not go while it fires.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                // Cancelling the timer does not withdraw a call that is already queued, so
                // disposal is checked again when the call runs.
                if (self && !self->_disposed)
                    shared::spawn(self->refreshMtProxyAmount());
            },
            Qt::QueuedConnection);
    });
}

// Asks the server for the price of the choice as it stands when this runs, not as it stood when
// the timer was started. The timer and the retry both come here, so the key checks are repeated to
// avoid a second request for the same choice.
QCoro::Task<> SubscriptionsStore::refreshMtProxyAmount()
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    if (_disposed || !service || !firstGroupOf(SubscriptionType::mtproxy))
        co_return;
    const std::optional<MtProxyChoice> choice = mtProxyChoice();
    if (!choice) {
        resetMtProxyAmount();
        co_return;
    }
    const QString key = subscription_pricing::mtProxyKey(choice->country, choice->period, choice->quantity);
    if (key == _lastPricedMtProxyKey) {
        shared::Action action;
        shared::assign(this, _isLoadingMtProxyAmount, false, &SubscriptionsStore::isLoadingMtProxyAmountChanged);
        co_return;
    }
    if (key == _pendingMtProxyKey)
        co_return;
    // The number is taken before waiting and compared afterwards. If this request holds 7 and a
    // change of country raises the counter to 8, its late answer is thrown away and cannot
    // overwrite the newer state.
    const int generation = ++_mtProxyGeneration;
    _pendingMtProxyKey = key;
    {
        shared::Action action;
        shared::assign(this, _isLoadingMtProxyAmount, true, &SubscriptionsStore::isLoadingMtProxyAmountChanged);
        shared::assign(this, _isMtProxyAmountFailed, false, &SubscriptionsStore::isMtProxyAmountFailedChanged);
    }
    Json orders = Json::array();
    orders.push_back(orderItemOf(SubscriptionType::mtproxy));
    Json body = Json::object();
    body["orders"] = orders;
    const std::optional<billing::CalcAmountModel> answer = co_await service->calcAmountOrder(body, false);
    // The store may have been destroyed during the wait, so the pointer is tested before any
    // member is read.
    if (!self || _disposed || generation != _mtProxyGeneration)
        co_return;
    _pendingMtProxyKey.reset();
    shared::Action action;
    setMtProxyAmount(answer ? answer->amount : Money(), false);
    // A price that could not be had is unknown, not free: the checkout says so with a retry.
    shared::assign(this, _isMtProxyAmountFailed, !answer.has_value(),
                   &SubscriptionsStore::isMtProxyAmountFailedChanged);
    // A failed request leaves the key unrecorded, so retryMtProxyAmount gets past the equal-key
    // check and really asks again.
    if (answer)
        _lastPricedMtProxyKey = key;
}

void SubscriptionsStore::retryMtProxyAmount()
{
    // Goes straight to the request without the delay. Repeated presses send one request, because
    // the second finds its key pending.
    shared::spawn(refreshMtProxyAmount());
}

void SubscriptionsStore::resetMtProxyAmount()
{
    // Both sources of a late price are shut off before the amount is cleared: the timer that has
    // not fired and, through the generation, the request that has not answered.
    cancelMtProxyTimer();
    ++_mtProxyGeneration;
    _lastPricedMtProxyKey.reset();
    _pendingMtProxyKey.reset();
    shared::Action action;
    setMtProxyAmount(Money(), false);
    shared::assign(this, _isMtProxyAmountFailed, false, &SubscriptionsStore::isMtProxyAmountFailedChanged);
}

void SubscriptionsStore::cancelMtProxyTimer()
{
    if (_mtProxyDebounceTimer) {
        _mtProxyDebounceTimer->cancel();
        _mtProxyDebounceTimer.reset();
    }
}

void SubscriptionsStore::setMtProxyAmount(Money amount, bool loading)
{
    shared::Action action;
    shared::assign(this, _mtProxyAmount, amount, &SubscriptionsStore::mtProxyAmountChanged);
    shared::assign(this, _isLoadingMtProxyAmount, loading, &SubscriptionsStore::isLoadingMtProxyAmountChanged);
}

// ---- Coupon, order and top-up --------------------------------------------------------------

void SubscriptionsStore::resetCoupon()
{
    if (_disposed)
        return;
    shared::Action action;
    setIsCouponApply(false);
    _appliedCoupon.reset();
    setCouponControllerText(QString());
}

// The localizations are taken by value because a coroutine outlives the call that started it; a
// reference to the caller's temporary would dangle after the first wait.
QCoro::Task<> SubscriptionsStore::applyCouponAsync(shared::AppLocalizations localizations)
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !service || !group)
        co_return;
    // The code is copied before the wait, so the one recorded on success is the one the server
    // checked, even if the field has been edited meanwhile.
    const QString coupon = _couponText;
    Json orders = Json::array();
    orders.push_back(orderItemOf(group->type, coupon));
    Json body = Json::object();
    body["coupon"] = coupon;
    body["orders"] = orders;

    const shared::BusyScope busy(self, [this](bool on) { changeLoadingIndicatorBuyProxy(on); });
    const std::optional<billing::CalcAmountModel> answer = co_await service->calcAmountOrder(body, true);
    if (!self || _disposed || !answer)
        co_return;
    // A coupon is recognised by its discount: an answer with zero percent counts as a refusal, and
    // the stored amount stays as it was.
    if (answer->coupon.percent == 0) {
        showSnackBar(localizations.pick(QStringLiteral("Неверный купон"), QStringLiteral("Invalid coupon")),
                     SnackBarType::error);
        co_return;
    }
    {
        shared::Action action;
        setCalcAmount(*answer);
        setIsCouponApply(true);
        setCouponControllerText(QString());
        _appliedCoupon = coupon;
    }
    showSnackBar(localizations.pick(QStringLiteral("Купон применён"), QStringLiteral("Coupon applied")),
                 SnackBarType::success);
}

// Gathers the checks made before an order and shows the reason for a refusal itself. It is not a
// pure test: it can store the typed quantity. That step comes before the price band check, so the
// bands are judged on the quantity that would be sent. After a changed total the user has to press
// again, and the second press passes this step.
bool SubscriptionsStore::orderFormReady(const shared::AppLocalizations &localizations)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return false;
    if (_countryMap.value(group->type).isEmpty()) {
        showSnackBar(localizations.pick(QStringLiteral("Выберите страну"), QStringLiteral("Select country")),
                     SnackBarType::error);
        return false;
    }
    // What is sent is what the screen showed: the typed quantity, inside a band of the period.
    if (commitTypedQuantity()) {
        showSnackBar(localizations.pick(QStringLiteral("Сумма изменилась. Проверьте её и нажмите «Купить прокси» ещё раз"),
                                        QStringLiteral("The total has changed. Check it and press \"Buy proxy\" again")),
                     SnackBarType::error);
        return false;
    }
    if (const std::optional<QString> refusal = orderRefusal(localizations)) {
        shared::Log::w(QStringLiteral("An order outside the price bands was refused"), QStringLiteral("SubscriptionsStore"));
        showSnackBar(*refusal, SnackBarType::error);
        return false;
    }
    return true;
}

QCoro::Task<> SubscriptionsStore::checkoutAsync(shared::AppLocalizations localizations)
{
    QPointer<SubscriptionsStore> self(this);
    const QPointer<BalanceService> balanceService = _balanceService;
    if (_disposed || !balanceService || _isLoadingBuyProxy)
        co_return;
    // A form that cannot be ordered is refused before anything is asked.
    if (!orderFormReady(localizations))
        co_return;
    // The balance is asked for afresh: one shown from earlier may be stale (a top-up or a purchase
    // made elsewhere), and an unknown one decides nothing. Its failure is said here, once.
    {
        // The scope ends with this block, before the purchase starts. buyProxyAsync returns at
        // once while the busy flag is set, so holding it any longer would make the order silently
        // do nothing.
        const shared::BusyScope busy(self, [this](bool on) { changeLoadingIndicatorBuyProxy(on); });
        co_await balanceService->fetchBalance(HandleOptions::withoutSnackBar());
    }
    if (!self || _disposed)
        co_return;
    if (!balanceService || !balanceService->balanceStatus().isLoaded) {
        showSnackBar(localizations.pick(QStringLiteral("Не удалось загрузить баланс. Попробуйте ещё раз"),
                                        QStringLiteral("Could not load the balance. Please try again")),
                     SnackBarType::error);
        co_return;
    }
    // A balance equal to the total is enough: 100 against 100 goes on to the order, 99 against 100
    // emits the signal and sends nothing.
    if (balanceService->balance().balance < totalAmount()) {
        Q_EMIT balanceShort();
        co_return;
    }
    // The form is checked again inside, which matters because the choice may have changed while
    // the balance was being loaded.
    co_await buyProxyAsync(localizations);
}

QCoro::Task<> SubscriptionsStore::buyProxyAsync(shared::AppLocalizations localizations)
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // One order at a time: a second tap while the first is sent would buy twice.
    if (_disposed || !service || !group || _isLoadingBuyProxy)
        co_return;
    // The type is copied out so that nothing later depends on the group pointer, since the steps
    // below change the store and wait.
    const SubscriptionType type = group->type;
    if (!orderFormReady(localizations))
        co_return;
    // The checked coupon goes with the order, so the amount charged is the total that was shown.
    const Json body = orderItemOf(type, _isCouponApply ? _appliedCoupon : std::nullopt);
    // Busy until the screen has moved on to the orders (or the failure was shown): the form is
    // set up afresh first, and a tap in that gap would place a second order.
    const shared::BusyScope busy(self, [this](bool on) { changeLoadingIndicatorBuyProxy(on); });
    const bool created = co_await service->createOrder(body);
    // When no order was created, the form and the coupon stay as they are for another attempt.
    if (!self || _disposed || !created)
        co_return;

    // Cleared after the order exists, so the coupon used for it is not attached to the next one.
    resetCoupon();
    co_await initializeOrderFormAsync();
    if (!self || _disposed)
        co_return;
    if (_proxyService) {
        // Under the list's own filter: the next pages the list asks for continue this one.
        shared::spawn(_proxyService->reloadProxyList());
        // The reloads are started but not awaited, so the move to the orders does not depend on
        // how long they take.
        shared::spawn(_proxyService->fetchMtProxies());
    }
    // The purchase is done and said so; a balance that fails to reload shows failed where it is
    // shown, not as an error over the success.
    if (_balanceService)
        shared::spawn(_balanceService->fetchBalance(HandleOptions::withoutSnackBar()));
    if (_ordersService)
        shared::spawn(_ordersService->fetchOrders(true));

    const Navigation &navigation = _platform.navigation;
    const bool isDesktop = _platform.isDesktop;
    if (!isDesktop && navigation.pop)
        navigation.pop();
    if (_mainService)
        _mainService->updateRootName(ordersRootIndex);
    if (navigation.go)
        navigation.go(isDesktop ? paths::ordersDesktop : paths::orders);
    const QString purchased = localizations.pick(QStringLiteral("Прокси куплен!"), QStringLiteral("Proxy purchased!"));
    if (isDesktop) {
        if (navigation.afterFrame && navigation.showSnackBar) {
            // The callback is copied into the lambda, which runs after the frame and must not rely
            // on the store still being there.
            const auto showSnackBar = navigation.showSnackBar;
            navigation.afterFrame([showSnackBar, purchased] { showSnackBar(purchased, SnackBarType::success); });
        }
    } else if (navigation.showInfoDialog) {
        navigation.showInfoDialog(
            purchased, localizations.pick(QStringLiteral("Что бы использовать прокси выберите его из списка своих прокси."),
                                          QStringLiteral("To use the proxy, select it from your proxy list.")));
    }
}

void SubscriptionsStore::openPayment(const QString &contextLocation)
{
    if (_disposed)
        return;
    const Navigation &navigation = _platform.navigation;
    if (!_platform.isDesktop) {
        // Off the desktop the payment is pushed from the caller's location; the desktop path below
        // switches the root entry instead.
        if (navigation.pushNested)
            navigation.pushNested(contextLocation, paths::balance + paths::payment, paths::subscriptions);
        return;
    }
    if (_mainService)
        _mainService->updateRootName(operationsRootIndex);
    if (navigation.go)
        navigation.go(paths::operations);
    // The push waits for the next frame so that the payment opens on top of the operations page
    // that go has just requested.
    if (navigation.afterFrame && navigation.push) {
        const auto push = navigation.push;
        navigation.afterFrame([push] { push(paths::operations + paths::payment); });
    }
}

// Empties the form but keeps the periods and the stored quantities.
void SubscriptionsStore::clearDataOrder()
{
    if (_disposed)
        return;
    shared::Action action;
    resetMtProxyAmount();
    shared::assign(this, _countryMap, QMap<SubscriptionType, QString>(), &SubscriptionsStore::countryMapChanged);
    setCouponControllerText(QString());
    resetCoupon();
    auto controllers = _countControllerMap;
    // The texts are emptied while their keys stay, because a missing key would mean the type has
    // no quantity field. commitTypedQuantity reads an empty text as "keep the stored quantity", so
    // this does not turn the order into one for zero.
    for (auto it = controllers.begin(); it != controllers.end(); ++it)
        it.value().clear();
    shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
}

void SubscriptionsStore::disposeControllers()
{
    if (_disposed)
        return;
    // The timer is stopped so it cannot start a new request. Coroutines already waiting are not
    // cancelled; they see the flag set below when they resume and leave without touching the
    // state. A second call does nothing.
    cancelMtProxyTimer();
    _disposer.dispose();
    _disposed = true;
}

// This and the methods below start a coroutine and return at once, so the caller learns the
// outcome from the store's state, signals and messages, not from a return value.
void SubscriptionsStore::fetchSubscriptions()
{
    shared::spawn(fetchSubscriptionsAsync());
}

void SubscriptionsStore::initializeOrderForm()
{
    shared::spawn(initializeOrderFormAsync());
}

void SubscriptionsStore::applyCoupon(const QString &languageCode)
{
    shared::spawn(applyCouponAsync(shared::AppLocalizations::forLanguageCode(languageCode)));
}

void SubscriptionsStore::buyProxy(const QString &languageCode)
{
    shared::spawn(buyProxyAsync(shared::AppLocalizations::forLanguageCode(languageCode)));
}

void SubscriptionsStore::checkout(const QString &languageCode)
{
    shared::spawn(checkoutAsync(shared::AppLocalizations::forLanguageCode(languageCode)));
}

} // namespace tervane::app
