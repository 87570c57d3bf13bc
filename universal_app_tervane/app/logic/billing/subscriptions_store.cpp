// SubscriptionsStore: construction, the values the buying screens read, and loading the price
// list with the form's defaults.
#include "app/logic/billing/subscriptions_store.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/subscription_pricing.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/navigation/navigation_service.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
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

// The types that initializeOrderFormAsync gives defaults to; a type left out here would start with
// no period, quantity or country.
constexpr std::array<SubscriptionType, 4> formTypes{SubscriptionType::ipv4, SubscriptionType::ipv4vip,
                                                    SubscriptionType::ipv6, SubscriptionType::mtproxy};

QString keyOf(SubscriptionType type)
{
    return shared::info(type).key;
}

template<typename T>
QVariantMap forViews(const QMap<SubscriptionType, T> &map)
{
    // QVariantMap needs string keys, so each enum key becomes its text key. The result is a fresh
    // copy: changing it in a view doesn't change the store's map.
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(keyOf(it.key()), QVariant::fromValue(it.value()));
    return result;
}

QUrl purchasedDialogUrl()
{
    return QUrl(QStringLiteral("qrc:/Tervane/Controls/InformationStateWidget.qml"));
}

} // namespace

SubscriptionsStore::Navigation SubscriptionsStore::Navigation::over(NavigationService &navigation)
{
    // The callbacks hold a guarded pointer instead of the reference, so a call made after the
    // navigation service is destroyed does nothing.
    QPointer<NavigationService> service(&navigation);
    Navigation result;
    result.go = [service](const QString &path) {
        if (service)
            service->go(path);
    };
    result.push = [service](const QString &path) {
        if (service)
            service->push(path);
    };
    result.pop = [service] {
        if (service)
            service->pop();
    };
    result.pushNested = [service](const QString &contextLocation, const QString &path, const QString &prefix) {
        if (service)
            service->pushNested(contextLocation, path, prefix);
    };
    result.showSnackBar = [service](const QString &text, SnackBarType type) {
        if (service)
            service->showSnackBar(text, 3, type);
    };
    result.showInfoDialog = [service](const QString &title, const QString &text) {
        if (!service)
            return;
        OverlayContent dialog;
        dialog.url = purchasedDialogUrl();
        dialog.properties.insert(QStringLiteral("title"), title);
        dialog.properties.insert(QStringLiteral("text"), text);
        dialog.properties.insert(QStringLiteral("hasButtonAction"), false);
        // Spawned rather than awaited: the caller goes on while the dialog is open.
        shared::spawn(service->showAlertDialog(dialog, true));
    };
    result.afterFrame = [](std::function<void()> callback) {
        // A zero timer fires once control is back in the event loop. It has no context object, so
        // the callback runs even if the store is gone by then and must guard whatever it captures.
        QTimer::singleShot(0, [callback = std::move(callback)] { callback(); });
    };
    return result;
}

SubscriptionsStore::SubscriptionsStore(SubscriptionsService *subscriptionsService, DirectoryService *directoryService,
                                       BalanceService *balanceService, ProxyService *proxyService,
                                       OrdersService *ordersService, MainService *mainService, Platform platform,
                                       QObject *parent)
    : QObject(parent)
    , _subscriptionsService(subscriptionsService)
    , _directoryService(directoryService)
    , _balanceService(balanceService)
    , _proxyService(proxyService)
    , _ordersService(ordersService)
    , _mainService(mainService)
    , _platform(std::move(platform))
{
    // A platform without a clock gets the system clock, so later code can use the pointer without
    // testing it.
    if (!_platform.clock)
        _platform.clock = std::make_shared<shared::SystemClock>();

    // The derived values follow every observable they read.
    for (const auto signal : {&SubscriptionsStore::subscriptionsListChanged, &SubscriptionsStore::indexSubChanged,
                              &SubscriptionsStore::periodsMapChanged, &SubscriptionsStore::quantitiesMapChanged,
                              &SubscriptionsStore::mtProxyAmountChanged}) {
        // Signal joined to signal: each change of an input announces selectedAmount and
        // hasSelectedAmount, even if their values come out the same. A new input to those getters
        // needs its signal in this list, or views keep the old value.
        connect(this, signal, this, &SubscriptionsStore::selectedAmountChanged);
    }
    for (const auto signal :
         {&SubscriptionsStore::selectedAmountChanged, &SubscriptionsStore::countryMapChanged,
          &SubscriptionsStore::countControllerMapChanged, &SubscriptionsStore::isCouponApplyChanged,
          &SubscriptionsStore::calcAmountChanged}) {
        // The second hop: a change of indexSub, for example, first emits selectedAmountChanged,
        // which then emits currentChoiceChanged. That is why the signals of the first list aren't
        // repeated here.
        connect(this, signal, this, &SubscriptionsStore::currentChoiceChanged);
    }

    // The store shows the service's price list, whoever reloads it.
    if (_subscriptionsService) {
        QPointer<SubscriptionsService> service = _subscriptionsService;
        // Firing at once takes over a list that the service already holds, so the form can show
        // prices before its own load ends. If the service is gone, the source yields an empty
        // list. The effect captures this, and the reaction's handle is kept in _disposer.
        _disposer = shared::Reaction<QList<GroupeInfoSubModel>>(
                        [service] { return service ? service->subscriptionsList() : QList<GroupeInfoSubModel>(); },
                        [this](const QList<GroupeInfoSubModel> &list) {
                            shared::Action action;
                            setSubscriptionsList(list);
                        })
                        .on(service.data(), &SubscriptionsService::subscriptionsListChanged)
                        .fireImmediately()
                        .start();
    }
    // Started last, when the connections and the reaction are in place to pass on what the load
    // changes. The constructor doesn't wait for it.
    shared::spawn(fetchSubscriptionsAsync());
}

// Defined here because the header only forward-declares TimerHandle, and unique_ptr needs the
// complete type to delete it.
SubscriptionsStore::~SubscriptionsStore() = default;

// ---- Views' values -------------------------------------------------------------------------

QVariantMap SubscriptionsStore::periodsMapForViews() const
{
    return forViews(_periodsMap);
}

QVariantMap SubscriptionsStore::quantitiesMapForViews() const
{
    return forViews(_quantitiesMap);
}

QVariantMap SubscriptionsStore::countryMapForViews() const
{
    return forViews(_countryMap);
}

QVariantMap SubscriptionsStore::countControllerMapForViews() const
{
    return forViews(_countControllerMap);
}

QVariantMap SubscriptionsStore::countFocusNodeMapForViews() const
{
    return forViews(_countFocusNodeMap);
}

void SubscriptionsStore::setCouponControllerText(const QString &text)
{
    // After disposal a late edit from a field that still exists is ignored.
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _couponController, text, &SubscriptionsStore::couponControllerTextChanged);
    // The field's listener: couponText is what the field holds.
    shared::assign(this, _couponText, _couponController, &SubscriptionsStore::couponTextChanged);
}

Money SubscriptionsStore::selectedAmount() const
{
    // Zero has several meanings here: no group, no period, no matching band, or an MTProxy price
    // not yet received. hasSelectedAmount tells whether there is a price to order at.
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return {};
    if (group->type == SubscriptionType::mtproxy)
        return _mtProxyAmount;
    const auto period = _periodsMap.constFind(group->type);
    if (period == _periodsMap.cend())
        return {};
    return subscription_pricing::bandAmount(*group, *period, _quantitiesMap.value(group->type, 0));
}

bool SubscriptionsStore::hasSelectedAmount() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return false;
    // For MTProxy only an amount above zero counts, since zero is also the value before any price
    // arrives.
    if (group->type == SubscriptionType::mtproxy)
        return _mtProxyAmount > Money();
    // Only a quantity that a band of the period prices can be ordered: else the total reads 0.
    const auto period = _periodsMap.constFind(group->type);
    // A missing quantity reads as 0 and fails the test below, even if some band starts at 0.
    const qint64 quantity = _quantitiesMap.value(group->type, 0);
    return period != _periodsMap.cend() && quantity >= 1
           && subscription_pricing::unitPrice(*group, *period, quantity).has_value();
}

std::optional<QString> SubscriptionsStore::orderRefusal(const shared::AppLocalizations &localizations) const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // Without a group there is no reason to give; an empty result here doesn't mean that an order
    // is possible.
    if (!group)
        return std::nullopt;
    // Uses the same fallback as currentPeriod, so the reason matches the period shown. With no
    // periods at all it is 0, which ordinarily matches no price point and leads to a "no price"
    // text.
    const qint64 period = _periodsMap.value(group->type, group->periods.isEmpty() ? 0 : group->periods.first());
    return subscription_pricing::quantityRefusal(*group, period, _quantitiesMap.value(group->type, 0), localizations);
}

QVariantMap SubscriptionsStore::orderRefusalForViews() const
{
    // Whether there is a refusal doesn't depend on the language, so the Russian result decides for
    // both. Both texts are returned so that a view can pick one by language key.
    const std::optional<QString> russian = orderRefusal(shared::AppLocalizations(shared::LocaleEnum::ru));
    if (!russian)
        return {};
    return {{QStringLiteral("ru"), *russian},
            {QStringLiteral("en"), orderRefusal(shared::AppLocalizations(shared::LocaleEnum::en)).value_or(QString())}};
}

bool SubscriptionsStore::hasCurrentGroup() const
{
    return groupAt(_indexSub) != nullptr;
}

GroupeInfoSubModel SubscriptionsStore::currentGroup() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // Returned by value: a caller can keep it after the price list is replaced, unlike the pointer
    // from groupAt.
    return group ? *group : GroupeInfoSubModel();
}

SubscriptionType SubscriptionsStore::currentType() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // The fallback ipv4 can't be told from a real ipv4 group, so callers that must know test
    // hasCurrentGroup first.
    return group ? group->type : SubscriptionType::ipv4;
}

int SubscriptionsStore::currentPeriod() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return 0;
    const auto period = _periodsMap.constFind(group->type);
    if (period != _periodsMap.cend())
        return int(*period);
    // Only the displayed value falls back to the first period. While the map has no entry,
    // selectedAmount and unitPrice stay zero.
    return group->periods.isEmpty() ? 0 : int(group->periods.first());
}

int SubscriptionsStore::currentQuantity() const
{
    // Without a group this is the quantity stored for ipv4, or 1.
    return int(_quantitiesMap.value(currentType(), 1));
}

QString SubscriptionsStore::currentCountry() const
{
    // The group test keeps ipv4's stored country from showing when no group is selected.
    return hasCurrentGroup() ? _countryMap.value(currentType()) : QString();
}

bool SubscriptionsStore::hasCountController() const
{
    return hasCurrentGroup() && _countControllerMap.contains(currentType());
}

QString SubscriptionsStore::currentCountText() const
{
    return hasCurrentGroup() ? _countControllerMap.value(currentType()) : QString();
}

int SubscriptionsStore::quantityMinimum() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // Taken over the bands of all periods, so a change of period alone doesn't move it.
    return group ? int(subscription_pricing::quantityMinimum(*group)) : 1;
}

int SubscriptionsStore::quantityMaximum() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    return group ? int(group->maxQuantity) : 0;
}

QVariantList SubscriptionsStore::quantityOptionsForViews() const
{
    QVariantList options;
    if (const GroupeInfoSubModel *group = groupAt(_indexSub)) {
        for (const qint64 option : subscription_pricing::quantityOptions(*group))
            options.append(int(option));
    }
    return options;
}

billing::UnitPrice SubscriptionsStore::unitPrice() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (!group)
        return {};
    // Needs a stored period, as selectedAmount does, so the unit price and the total are based on
    // the same choice.
    const auto period = _periodsMap.constFind(group->type);
    if (period == _periodsMap.cend())
        return {};
    return subscription_pricing::unitPrice(*group, *period, _quantitiesMap.value(group->type, 0))
        .value_or(billing::UnitPrice());
}

Money SubscriptionsStore::amountBeforeCoupon() const
{
    // Shares its flag with totalAmount, so both come from one source. With a coupon that turns 100
    // into 90, this gives 100 and totalAmount 90; with none, both give selectedAmount.
    return _isCouponApply ? _calcAmount.initialAmount : selectedAmount();
}

Money SubscriptionsStore::totalAmount() const
{
    return _isCouponApply ? _calcAmount.amount : selectedAmount();
}

// ---- Loading and the defaults of the form ---------------------------------------------------

QCoro::Task<> SubscriptionsStore::fetchSubscriptionsAsync()
{
    // The store can be destroyed or disposed during any co_await, so both conditions are tested
    // again after each wait before a member is used.
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    if (_disposed || !service)
        co_return;
    {
        shared::Action action;
        // Cleared before the request so that a retry takes the old error off the screen at once.
        setIsSubscriptionsError(false);
    }
    bool loaded = false;
    {
        // The block limits the busy state: leaving it, also through the early co_return, switches
        // loading off.
        const shared::BusyScope busy(self, [this](bool on) { setIsLoadingSub(on); });
        loaded = co_await service->loadSubscriptions();
        if (!self || _disposed)
            co_return;
    }
    // Loading ends before the error shows, so the screens never show both.
    if (!loaded && _subscriptionsList.isEmpty()) {
        shared::Action action;
        setIsSubscriptionsError(true);
        co_return;
    }
    // The list is filled by the constructor's reaction, not by this method. If a reload fails
    // while older prices are present, the form is still initialised from them; an empty table that
    // loaded successfully gives neither an error nor a form.
    if (!_subscriptionsList.isEmpty())
        co_await initializeOrderFormAsync();
}

QCoro::Task<> SubscriptionsStore::initializeOrderFormAsync()
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<DirectoryService> directory = _directoryService;
    if (_disposed)
        co_return;
    // Countries are requested only when the directory has none. If that brings nothing, the other
    // defaults are still set, the country stays unset and mtProxyChoice yields nothing.
    if (directory && directory->countriesList().isEmpty()) {
        co_await directory->fetchCountries();
        if (!self || _disposed)
            co_return;
    }
    std::optional<QString> defaultCountry;
    // The directory is tested again because it may have been destroyed during the wait.
    if (directory && !directory->countriesList().isEmpty())
        defaultCountry = directory->countriesList().first().code;

    {
        shared::Action action;
        // Defaults are gathered in copies and stored at the end, so a view never reads a map with
        // only some of the types filled.
        auto periods = _periodsMap;
        auto quantities = _quantitiesMap;
        auto countries = _countryMap;
        auto controllers = _countControllerMap;
        auto focusNodes = _countFocusNodeMap;
        for (const SubscriptionType type : formTypes) {
            const GroupeInfoSubModel *group = firstGroupOf(type);
            // A type missing from the price list gets no entries now; a later run can add them if
            // it appears.
            if (!group)
                continue;
            // A group without periods has no default to offer; the user's pick stays unset.
            if (!periods.contains(type) && !group->periods.isEmpty())
                periods.insert(type, group->periods.first());
            if (!quantities.contains(type)) {
                // The default is the lower end of the first price point, whatever its period: a
                // first band of 10..99 gives 10. Without a usable band it is 1.
                const bool hasBand = !group->prices.isEmpty() && !group->prices.first().quantity.isEmpty();
                quantities.insert(type, hasBand ? group->prices.first().quantity.first() : 1);
            }
            if (!countries.contains(type) && defaultCountry)
                countries.insert(type, *defaultCountry);
            // An empty text marks the field as existing; the loop below fills it from the
            // quantity.
            if (!controllers.contains(type))
                controllers.insert(type, QString());
            if (!focusNodes.contains(type))
                focusNodes.insert(type, false);
        }
        for (auto it = controllers.begin(); it != controllers.end(); ++it) {
            // This also restores texts emptied earlier while their quantity was kept: a stored 50
            // with a blank field becomes "50". A text that isn't empty is left as it is.
            if (it.value().isEmpty() && quantities.contains(it.key()))
                it.value() = QString::number(quantities.value(it.key()));
        }
        shared::assign(this, _periodsMap, periods, &SubscriptionsStore::periodsMapChanged);
        shared::assign(this, _quantitiesMap, quantities, &SubscriptionsStore::quantitiesMapChanged);
        shared::assign(this, _countryMap, countries, &SubscriptionsStore::countryMapChanged);
        shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
        shared::assign(this, _countFocusNodeMap, focusNodes, &SubscriptionsStore::countFocusNodeMapChanged);
    }
    // Runs after the maps are stored, because the MTProxy price is asked for the choice they hold.
    // Nothing follows the wait, so no further test of self is needed.
    co_await refreshMtProxyAmount();
}

// ---- Helpers -------------------------------------------------------------------------------

const GroupeInfoSubModel *SubscriptionsStore::groupAt(int index) const
{
    // Also covers the starting state, where the index is 0 and the list is empty. The pointer
    // returned leads into _subscriptionsList and may dangle once the list changes, so it must not
    // be kept across a co_await.
    if (index < 0 || index >= _subscriptionsList.size())
        return nullptr;
    return &_subscriptionsList.at(index);
}

const GroupeInfoSubModel *SubscriptionsStore::firstGroupOf(SubscriptionType type) const
{
    // The first group wins if a type occurs twice. The pointer has the same short life as the one
    // from groupAt.
    for (const GroupeInfoSubModel &group : _subscriptionsList) {
        if (group.type == type)
            return &group;
    }
    return nullptr;
}

bool SubscriptionsStore::isMtProxySelected() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    return group && group->type == SubscriptionType::mtproxy;
}

std::optional<SubscriptionsStore::MtProxyChoice> SubscriptionsStore::mtProxyChoice() const
{
    const SubscriptionType type = SubscriptionType::mtproxy;
    // All three must be present, since value() would turn a missing entry into an empty country or
    // 0 and hide that the choice is incomplete.
    if (!_countryMap.contains(type) || !_periodsMap.contains(type) || !_quantitiesMap.contains(type))
        return std::nullopt;
    MtProxyChoice choice{_countryMap.value(type), _periodsMap.value(type), _quantitiesMap.value(type)};
    // A quantity of 0 is a possible stored state, left by field text that isn't a whole number; no
    // price is asked for it.
    if (choice.quantity < 1)
        return std::nullopt;
    return choice;
}

Json SubscriptionsStore::orderItemOf(SubscriptionType type, const std::optional<QString> &coupon) const
{
    subscription_pricing::OrderChoice choice;
    // Testing contains() keeps "unset" apart from 0 or an empty text: an unset value reaches the
    // order as null.
    if (_quantitiesMap.contains(type))
        choice.quantity = _quantitiesMap.value(type);
    if (_countryMap.contains(type))
        choice.country = _countryMap.value(type);
    if (_periodsMap.contains(type))
        choice.period = _periodsMap.value(type);
    return subscription_pricing::orderItem(type, choice, coupon);
}

void SubscriptionsStore::setSubscriptionsList(const QList<GroupeInfoSubModel> &list)
{
    // Opens no Action of its own; the reaction in the constructor already holds one around this
    // call.
    shared::assign(this, _subscriptionsList, list, &SubscriptionsStore::subscriptionsListChanged);
}

void SubscriptionsStore::setIsLoadingSub(bool value)
{
    // Needs its own Action because the busy scope calls it outside the ones opened in
    // fetchSubscriptionsAsync.
    shared::Action action;
    shared::assign(this, _isLoadingSub, value, &SubscriptionsStore::isLoadingSubChanged);
}

void SubscriptionsStore::setIsSubscriptionsError(bool value)
{
    shared::assign(this, _isSubscriptionsError, value, &SubscriptionsStore::isSubscriptionsErrorChanged);
}

void SubscriptionsStore::setIndexSub(int value)
{
    // The index isn't checked here. One outside the list makes groupAt return null, and the
    // current values then take their fallbacks.
    shared::assign(this, _indexSub, value, &SubscriptionsStore::indexSubChanged);
}

void SubscriptionsStore::setIsCouponApply(bool value)
{
    // While this is true, both totals are read from _calcAmount, so that must hold the answer for
    // the coupon being applied.
    shared::assign(this, _isCouponApply, value, &SubscriptionsStore::isCouponApplyChanged);
}

void SubscriptionsStore::setCalcAmount(const billing::CalcAmountModel &value)
{
    shared::assign(this, _calcAmount, value, &SubscriptionsStore::calcAmountChanged);
}

void SubscriptionsStore::changeLoadingIndicatorBuyProxy(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingBuyProxy, value, &SubscriptionsStore::isLoadingBuyProxyChanged);
}

void SubscriptionsStore::showSnackBar(const QString &text, SnackBarType type) const
{
    // Calling an empty std::function throws, so a platform without this callback just shows no
    // message.
    if (_platform.navigation.showSnackBar)
        _platform.navigation.showSnackBar(text, type);
}

} // namespace tervane::app
