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

constexpr std::array<SubscriptionType, 4> formTypes{SubscriptionType::ipv4, SubscriptionType::ipv4vip,
                                                    SubscriptionType::ipv6, SubscriptionType::mtproxy};

// The navigation index of the orders entry and of the operations entry.
constexpr int ordersRootIndex = 2;
constexpr int operationsRootIndex = 5;

QString keyOf(SubscriptionType type)
{
    return shared::info(type).key;
}

template<typename T>
QVariantMap forViews(const QMap<SubscriptionType, T> &map)
{
    QVariantMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.insert(keyOf(it.key()), QVariant::fromValue(it.value()));
    return result;
}

// A whole number as the quantity field may hold it: digits with an optional sign, nothing else.
std::optional<qint64> parseWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 clampQuantity(qint64 value, qint64 min, qint64 max)
{
    return std::min(std::max(value, min), max);
}

QUrl purchasedDialogUrl()
{
    return QUrl(QStringLiteral("qrc:/Tervane/Controls/InformationStateWidget.qml"));
}

} // namespace

SubscriptionsStore::Navigation SubscriptionsStore::Navigation::over(NavigationService &navigation)
{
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
        shared::spawn(service->showAlertDialog(dialog, true));
    };
    result.afterFrame = [](std::function<void()> callback) {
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
    if (!_platform.clock)
        _platform.clock = std::make_shared<shared::SystemClock>();

    // The derived values follow every observable they read.
    for (const auto signal : {&SubscriptionsStore::subscriptionsListChanged, &SubscriptionsStore::indexSubChanged,
                              &SubscriptionsStore::periodsMapChanged, &SubscriptionsStore::quantitiesMapChanged,
                              &SubscriptionsStore::mtProxyAmountChanged}) {
        connect(this, signal, this, &SubscriptionsStore::selectedAmountChanged);
    }
    for (const auto signal :
         {&SubscriptionsStore::selectedAmountChanged, &SubscriptionsStore::countryMapChanged,
          &SubscriptionsStore::countControllerMapChanged, &SubscriptionsStore::isCouponApplyChanged,
          &SubscriptionsStore::calcAmountChanged}) {
        connect(this, signal, this, &SubscriptionsStore::currentChoiceChanged);
    }

    // The store shows the service's price list, whoever reloads it.
    if (_subscriptionsService) {
        QPointer<SubscriptionsService> service = _subscriptionsService;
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
    shared::spawn(fetchSubscriptionsAsync());
}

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
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, _couponController, text, &SubscriptionsStore::couponControllerTextChanged);
    // The field's listener: couponText is what the field holds.
    shared::assign(this, _couponText, _couponController, &SubscriptionsStore::couponTextChanged);
}

Money SubscriptionsStore::selectedAmount() const
{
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
    if (group->type == SubscriptionType::mtproxy)
        return _mtProxyAmount > Money();
    // A quantity outside every band still counts: the total then reads zero.
    return !group->prices.isEmpty();
}

bool SubscriptionsStore::hasCurrentGroup() const
{
    return groupAt(_indexSub) != nullptr;
}

GroupeInfoSubModel SubscriptionsStore::currentGroup() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    return group ? *group : GroupeInfoSubModel();
}

SubscriptionType SubscriptionsStore::currentType() const
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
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
    return group->periods.isEmpty() ? 0 : int(group->periods.first());
}

int SubscriptionsStore::currentQuantity() const
{
    return int(_quantitiesMap.value(currentType(), 1));
}

QString SubscriptionsStore::currentCountry() const
{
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
    const auto period = _periodsMap.constFind(group->type);
    if (period == _periodsMap.cend())
        return {};
    return subscription_pricing::unitPrice(*group, *period, _quantitiesMap.value(group->type, 0))
        .value_or(billing::UnitPrice());
}

Money SubscriptionsStore::amountBeforeCoupon() const
{
    return _isCouponApply ? _calcAmount.initialAmount : selectedAmount();
}

Money SubscriptionsStore::totalAmount() const
{
    return _isCouponApply ? _calcAmount.amount : selectedAmount();
}

// ---- Loading and the defaults of the form ---------------------------------------------------

QCoro::Task<> SubscriptionsStore::fetchSubscriptionsAsync()
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    if (_disposed || !service)
        co_return;
    {
        shared::Action action;
        setIsSubscriptionsError(false);
    }
    bool loaded = false;
    {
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
    if (!_subscriptionsList.isEmpty())
        co_await initializeOrderFormAsync();
}

QCoro::Task<> SubscriptionsStore::initializeOrderFormAsync()
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<DirectoryService> directory = _directoryService;
    if (_disposed)
        co_return;
    if (directory && directory->countriesList().isEmpty()) {
        co_await directory->fetchCountries();
        if (!self || _disposed)
            co_return;
    }
    std::optional<QString> defaultCountry;
    if (directory && !directory->countriesList().isEmpty())
        defaultCountry = directory->countriesList().first().code;

    {
        shared::Action action;
        auto periods = _periodsMap;
        auto quantities = _quantitiesMap;
        auto countries = _countryMap;
        auto controllers = _countControllerMap;
        auto focusNodes = _countFocusNodeMap;
        for (const SubscriptionType type : formTypes) {
            const GroupeInfoSubModel *group = firstGroupOf(type);
            if (!group)
                continue;
            // A group without periods has no default to offer; the user's pick stays unset.
            if (!periods.contains(type) && !group->periods.isEmpty())
                periods.insert(type, group->periods.first());
            if (!quantities.contains(type)) {
                const bool hasBand = !group->prices.isEmpty() && !group->prices.first().quantity.isEmpty();
                quantities.insert(type, hasBand ? group->prices.first().quantity.first() : 1);
            }
            if (!countries.contains(type) && defaultCountry)
                countries.insert(type, *defaultCountry);
            if (!controllers.contains(type))
                controllers.insert(type, QString());
            if (!focusNodes.contains(type))
                focusNodes.insert(type, false);
        }
        for (auto it = controllers.begin(); it != controllers.end(); ++it) {
            if (it.value().isEmpty() && quantities.contains(it.key()))
                it.value() = QString::number(quantities.value(it.key()));
        }
        shared::assign(this, _periodsMap, periods, &SubscriptionsStore::periodsMapChanged);
        shared::assign(this, _quantitiesMap, quantities, &SubscriptionsStore::quantitiesMapChanged);
        shared::assign(this, _countryMap, countries, &SubscriptionsStore::countryMapChanged);
        shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
        shared::assign(this, _countFocusNodeMap, focusNodes, &SubscriptionsStore::countFocusNodeMapChanged);
    }
    co_await refreshMtProxyAmount();
}

// ---- Changing the choice -------------------------------------------------------------------

void SubscriptionsStore::changeIndexSub(int index)
{
    if (_disposed)
        return;
    shared::Action action;
    setIndexSub(index);
    afterChoiceChanged();
}

void SubscriptionsStore::changePeriod(int days)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group)
        return;
    shared::Action action;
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
    setSelectedQuantity(quantity, true);
}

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
    setSelectedQuantity(clamped, clamped != *number);
}

void SubscriptionsStore::validateQuantityInput(int max, int min)
{
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !group || !_countControllerMap.contains(group->type))
        return;
    const qint64 number = parseWholeNumber(_countControllerMap.value(group->type)).value_or(min);
    setSelectedQuantity(clampQuantity(number, min, max), true);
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

void SubscriptionsStore::setCountText(SubscriptionType type, const QString &text)
{
    auto controllers = _countControllerMap;
    controllers.insert(type, text);
    shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
}

void SubscriptionsStore::afterChoiceChanged()
{
    resetCoupon();
    if (isMtProxySelected())
        scheduleMtProxyAmountRefresh();
}

// ---- MTProxy price -------------------------------------------------------------------------

void SubscriptionsStore::scheduleMtProxyAmountRefresh()
{
    cancelMtProxyTimer();
    if (!firstGroupOf(SubscriptionType::mtproxy))
        return;
    const std::optional<MtProxyChoice> choice = mtProxyChoice();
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
    if (key == _pendingMtProxyKey)
        return;
    ++_mtProxyGeneration;
    _lastPricedMtProxyKey.reset();
    _pendingMtProxyKey.reset();
    setMtProxyAmount(Money(), true);
    QPointer<SubscriptionsStore> self(this);
    _mtProxyDebounceTimer = _platform.clock->startTimer(mtProxyDebounce, [self] {
        // Queued: the pricing may drop the timer handle, which must not go while it fires.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self && !self->_disposed)
                    shared::spawn(self->refreshMtProxyAmount());
            },
            Qt::QueuedConnection);
    });
}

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
    const int generation = ++_mtProxyGeneration;
    _pendingMtProxyKey = key;
    {
        shared::Action action;
        shared::assign(this, _isLoadingMtProxyAmount, true, &SubscriptionsStore::isLoadingMtProxyAmountChanged);
    }
    Json orders = Json::array();
    orders.push_back(orderItemOf(SubscriptionType::mtproxy));
    Json body = Json::object();
    body["orders"] = orders;
    const std::optional<billing::CalcAmountModel> answer = co_await service->calcAmountOrder(body, false);
    if (!self || _disposed || generation != _mtProxyGeneration)
        co_return;
    _pendingMtProxyKey.reset();
    setMtProxyAmount(answer ? answer->amount : Money(), false);
    if (answer)
        _lastPricedMtProxyKey = key;
}

void SubscriptionsStore::resetMtProxyAmount()
{
    cancelMtProxyTimer();
    ++_mtProxyGeneration;
    _lastPricedMtProxyKey.reset();
    _pendingMtProxyKey.reset();
    setMtProxyAmount(Money(), false);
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

QCoro::Task<> SubscriptionsStore::applyCouponAsync(shared::AppLocalizations localizations)
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    if (_disposed || !service || !group)
        co_return;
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

QCoro::Task<> SubscriptionsStore::buyProxyAsync(shared::AppLocalizations localizations)
{
    QPointer<SubscriptionsStore> self(this);
    QPointer<SubscriptionsService> service = _subscriptionsService;
    const GroupeInfoSubModel *group = groupAt(_indexSub);
    // One order at a time: a second tap while the first is sent would buy twice.
    if (_disposed || !service || !group || _isLoadingBuyProxy)
        co_return;
    const SubscriptionType type = group->type;
    if (_countryMap.value(type).isEmpty()) {
        showSnackBar(localizations.pick(QStringLiteral("Выберите страну"), QStringLiteral("Select country")),
                     SnackBarType::error);
        co_return;
    }
    // The checked coupon goes with the order, so the amount charged is the total that was shown.
    const Json body = orderItemOf(type, _isCouponApply ? _appliedCoupon : std::nullopt);
    bool created = false;
    {
        const shared::BusyScope busy(self, [this](bool on) { changeLoadingIndicatorBuyProxy(on); });
        created = co_await service->createOrder(body);
    }
    if (!self || _disposed || !created)
        co_return;

    resetCoupon();
    co_await initializeOrderFormAsync();
    if (!self || _disposed)
        co_return;
    if (_proxyService) {
        shared::spawn(_proxyService->fetchProxyPage(Json::object(), true));
        shared::spawn(_proxyService->fetchMtProxies());
    }
    if (_balanceService)
        shared::spawn(_balanceService->fetchBalance());
    if (_ordersService)
        shared::spawn(_ordersService->fetchOrders(true));

    const Navigation &navigation = _platform.navigation;
    const bool isDesktop = _platform.isDesktop;
    if (!isDesktop && navigation.pop)
        navigation.pop();
    if (_mainService)
        _mainService->updateRootName(ordersRootIndex);
    if (navigation.go)
        navigation.go(isDesktop ? QStringLiteral("/orders_desktop") : QStringLiteral("/orders"));
    const QString purchased = localizations.pick(QStringLiteral("Прокси куплен!"), QStringLiteral("Proxy purchased!"));
    if (isDesktop) {
        if (navigation.afterFrame && navigation.showSnackBar) {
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
        if (navigation.pushNested)
            navigation.pushNested(contextLocation, QStringLiteral("/balance/payment"), QStringLiteral("/subsriptions"));
        return;
    }
    if (_mainService)
        _mainService->updateRootName(operationsRootIndex);
    if (navigation.go)
        navigation.go(QStringLiteral("/operations"));
    if (navigation.afterFrame && navigation.push) {
        const auto push = navigation.push;
        navigation.afterFrame([push] { push(QStringLiteral("/operations/payment")); });
    }
}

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
    for (auto it = controllers.begin(); it != controllers.end(); ++it)
        it.value().clear();
    shared::assign(this, _countControllerMap, controllers, &SubscriptionsStore::countControllerMapChanged);
}

void SubscriptionsStore::disposeControllers()
{
    if (_disposed)
        return;
    cancelMtProxyTimer();
    _disposer.dispose();
    _disposed = true;
}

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

// ---- Helpers -------------------------------------------------------------------------------

const GroupeInfoSubModel *SubscriptionsStore::groupAt(int index) const
{
    if (index < 0 || index >= _subscriptionsList.size())
        return nullptr;
    return &_subscriptionsList.at(index);
}

const GroupeInfoSubModel *SubscriptionsStore::firstGroupOf(SubscriptionType type) const
{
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
    if (!_countryMap.contains(type) || !_periodsMap.contains(type) || !_quantitiesMap.contains(type))
        return std::nullopt;
    MtProxyChoice choice{_countryMap.value(type), _periodsMap.value(type), _quantitiesMap.value(type)};
    if (choice.quantity < 1)
        return std::nullopt;
    return choice;
}

Json SubscriptionsStore::orderItemOf(SubscriptionType type, const std::optional<QString> &coupon) const
{
    subscription_pricing::OrderChoice choice;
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
    shared::assign(this, _subscriptionsList, list, &SubscriptionsStore::subscriptionsListChanged);
}

void SubscriptionsStore::setIsLoadingSub(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingSub, value, &SubscriptionsStore::isLoadingSubChanged);
}

void SubscriptionsStore::setIsSubscriptionsError(bool value)
{
    shared::assign(this, _isSubscriptionsError, value, &SubscriptionsStore::isSubscriptionsErrorChanged);
}

void SubscriptionsStore::setIndexSub(int value)
{
    shared::assign(this, _indexSub, value, &SubscriptionsStore::indexSubChanged);
}

void SubscriptionsStore::setIsCouponApply(bool value)
{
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
    if (_platform.navigation.showSnackBar)
        _platform.navigation.showSnackBar(text, type);
}

} // namespace tervane::app

#include "moc_subscriptions_store.cpp"
