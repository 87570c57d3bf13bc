#pragma once

#include "app/navigation/snack_bar_type.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "shared/enums/shared_enums.h"
#include "shared/json/json.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

class BalanceService;
class DirectoryService;
class MainService;
class NavigationService;
class OrdersService;
class ProxyService;
class SubscriptionsService;

// The buying form of one main shell: the price groups, the choice of period, quantity and country
// kept separately for each product type (a choice survives switching types), the price of the
// current choice, the coupon check, the order and the way to a top-up. MTProxy has no price
// bands: its price is asked of the server 300 ms after the last change, and an answer that a
// newer change has overtaken is dropped.
//
// The maps are keyed by the type's key ("ipv4", "ipv4vip", "ipv6", "mtproxy") for views. The
// quantity fields' texts are countControllerMap (views show the current type's text and report
// every edit through updateQuantityFromInput); the coupon field's text is couponControllerText.
// The current* properties are the choice of the group at indexSub, as the checkout shows it.
class SubscriptionsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::billing::GroupeInfoSubModel> subscriptionsList READ subscriptionsList NOTIFY
                   subscriptionsListChanged)
    Q_PROPERTY(bool isLoadingSub READ isLoadingSub NOTIFY isLoadingSubChanged)
    // The price list failed to load and there is none to show: the screens offer a retry
    // (fetchSubscriptions). False again as soon as a new load starts.
    Q_PROPERTY(bool isSubscriptionsError READ isSubscriptionsError NOTIFY isSubscriptionsErrorChanged)
    Q_PROPERTY(int indexSub READ indexSub NOTIFY indexSubChanged)
    Q_PROPERTY(QVariantMap periodsMap READ periodsMapForViews NOTIFY periodsMapChanged)
    Q_PROPERTY(QVariantMap quantitiesMap READ quantitiesMapForViews NOTIFY quantitiesMapChanged)
    Q_PROPERTY(QVariantMap countryMap READ countryMapForViews NOTIFY countryMapChanged)
    Q_PROPERTY(QVariantMap countControllerMap READ countControllerMapForViews NOTIFY countControllerMapChanged)
    // The types whose quantity field exists, each mapped to whether the field holds the focus.
    Q_PROPERTY(QVariantMap countFocusNodeMap READ countFocusNodeMapForViews NOTIFY countFocusNodeMapChanged)
    Q_PROPERTY(QString couponControllerText READ couponControllerText WRITE setCouponControllerText NOTIFY
                   couponControllerTextChanged)
    Q_PROPERTY(QString couponText READ couponText NOTIFY couponTextChanged)
    Q_PROPERTY(bool isCouponApply READ isCouponApply NOTIFY isCouponApplyChanged)
    Q_PROPERTY(tervane::billing::CalcAmountModel calcAmount READ calcAmount NOTIFY calcAmountChanged)
    Q_PROPERTY(bool isLoadingBuyProxy READ isLoadingBuyProxy NOTIFY isLoadingBuyProxyChanged)
    Q_PROPERTY(tervane::billing::Money mtProxyAmount READ mtProxyAmount NOTIFY mtProxyAmountChanged)
    Q_PROPERTY(bool isLoadingMtProxyAmount READ isLoadingMtProxyAmount NOTIFY isLoadingMtProxyAmountChanged)
    // The MTProxy price of the current choice could not be had: unknown, never a total of zero.
    Q_PROPERTY(bool isMtProxyAmountFailed READ isMtProxyAmountFailed NOTIFY isMtProxyAmountFailedChanged)
    Q_PROPERTY(tervane::billing::Money selectedAmount READ selectedAmount NOTIFY selectedAmountChanged)
    // Whether the choice can be ordered: a quantity inside a price band of the chosen period (for
    // MTProxy, a price from the server).
    Q_PROPERTY(bool hasSelectedAmount READ hasSelectedAmount NOTIFY selectedAmountChanged)
    // Why the quantity cannot be ordered, {"ru": ..., "en": ...}; empty when it can.
    Q_PROPERTY(QVariantMap orderRefusal READ orderRefusalForViews NOTIFY currentChoiceChanged)

    // The choice of the group at indexSub.
    Q_PROPERTY(bool hasCurrentGroup READ hasCurrentGroup NOTIFY currentChoiceChanged)
    Q_PROPERTY(tervane::billing::GroupeInfoSubModel currentGroup READ currentGroup NOTIFY currentChoiceChanged)
    Q_PROPERTY(tervane::shared::SubscriptionType currentType READ currentType NOTIFY currentChoiceChanged)
    // The type's period, or the group's first period when it has none yet.
    Q_PROPERTY(int currentPeriod READ currentPeriod NOTIFY currentChoiceChanged)
    // The type's quantity, or 1 when it has none yet.
    Q_PROPERTY(int currentQuantity READ currentQuantity NOTIFY currentChoiceChanged)
    // The type's country code; empty when none is chosen.
    Q_PROPERTY(QString currentCountry READ currentCountry NOTIFY currentChoiceChanged)
    // Whether the type's quantity field exists (the form was initialised for it), and its text.
    Q_PROPERTY(bool hasCountController READ hasCountController NOTIFY currentChoiceChanged)
    Q_PROPERTY(QString currentCountText READ currentCountText NOTIFY currentChoiceChanged)
    Q_PROPERTY(int quantityMinimum READ quantityMinimum NOTIFY currentChoiceChanged)
    Q_PROPERTY(int quantityMaximum READ quantityMaximum NOTIFY currentChoiceChanged)
    Q_PROPERTY(QVariantList quantityOptions READ quantityOptionsForViews NOTIFY currentChoiceChanged)
    // The price of one proxy for the type's period and quantity; zero when no band holds it.
    Q_PROPERTY(tervane::billing::UnitPrice unitPrice READ unitPrice NOTIFY currentChoiceChanged)
    // The checked amounts while a coupon is applied, else selectedAmount.
    Q_PROPERTY(tervane::billing::Money amountBeforeCoupon READ amountBeforeCoupon NOTIFY currentChoiceChanged)
    Q_PROPERTY(tervane::billing::Money totalAmount READ totalAmount NOTIFY currentChoiceChanged)
public:
    static constexpr std::chrono::milliseconds mtProxyDebounce{300};

    // How the store leaves the form; each part defaults to the process's navigation service.
    struct Navigation {
        std::function<void(const QString &path)> go;
        std::function<void(const QString &path)> push;
        std::function<void()> pop;
        // pushNested(contextLocation, path, prefix) of the navigation service.
        std::function<void(const QString &contextLocation, const QString &path, const QString &prefix)> pushNested;
        std::function<void(const QString &text, SnackBarType type)> showSnackBar;
        // An information dialog without buttons, closed by a tap outside it.
        std::function<void(const QString &title, const QString &text)> showInfoDialog;
        // Runs the callback after the current frame.
        std::function<void(std::function<void()> callback)> afterFrame;

        [[nodiscard]] static Navigation over(NavigationService &navigation);
    };

    struct Platform {
        std::shared_ptr<shared::Clock> clock;
        Navigation navigation;
        bool isDesktop = true;
    };

    // Starts loading the price list at once.
    SubscriptionsStore(SubscriptionsService *subscriptionsService, DirectoryService *directoryService,
                       BalanceService *balanceService, ProxyService *proxyService, OrdersService *ordersService,
                       MainService *mainService, Platform platform, QObject *parent = nullptr);
    ~SubscriptionsStore() override;

    [[nodiscard]] const QList<billing::GroupeInfoSubModel> &subscriptionsList() const { return _subscriptionsList; }
    [[nodiscard]] bool isLoadingSub() const { return _isLoadingSub; }
    [[nodiscard]] bool isSubscriptionsError() const { return _isSubscriptionsError; }
    [[nodiscard]] int indexSub() const { return _indexSub; }
    [[nodiscard]] const QMap<shared::SubscriptionType, qint64> &periodsMap() const { return _periodsMap; }
    [[nodiscard]] const QMap<shared::SubscriptionType, qint64> &quantitiesMap() const { return _quantitiesMap; }
    [[nodiscard]] const QMap<shared::SubscriptionType, QString> &countryMap() const { return _countryMap; }
    // The quantity fields' texts.
    [[nodiscard]] const QMap<shared::SubscriptionType, QString> &countControllerMap() const
    {
        return _countControllerMap;
    }
    // The quantity fields' focus nodes: whether each holds the focus.
    [[nodiscard]] const QMap<shared::SubscriptionType, bool> &countFocusNodeMap() const { return _countFocusNodeMap; }
    [[nodiscard]] QVariantMap periodsMapForViews() const;
    [[nodiscard]] QVariantMap quantitiesMapForViews() const;
    [[nodiscard]] QVariantMap countryMapForViews() const;
    [[nodiscard]] QVariantMap countControllerMapForViews() const;
    [[nodiscard]] QVariantMap countFocusNodeMapForViews() const;
    [[nodiscard]] QString couponControllerText() const { return _couponController; }
    // Every edit of the coupon field; couponText follows it.
    void setCouponControllerText(const QString &text);
    [[nodiscard]] QString couponText() const { return _couponText; }
    [[nodiscard]] bool isCouponApply() const { return _isCouponApply; }
    [[nodiscard]] const billing::CalcAmountModel &calcAmount() const { return _calcAmount; }
    [[nodiscard]] bool isLoadingBuyProxy() const { return _isLoadingBuyProxy; }
    [[nodiscard]] billing::Money mtProxyAmount() const { return _mtProxyAmount; }
    [[nodiscard]] bool isLoadingMtProxyAmount() const { return _isLoadingMtProxyAmount; }
    [[nodiscard]] bool isMtProxyAmountFailed() const { return _isMtProxyAmountFailed; }
    [[nodiscard]] billing::Money selectedAmount() const;
    [[nodiscard]] bool hasSelectedAmount() const;
    [[nodiscard]] std::optional<QString> orderRefusal(const shared::AppLocalizations &localizations) const;
    [[nodiscard]] QVariantMap orderRefusalForViews() const;

    [[nodiscard]] bool hasCurrentGroup() const;
    [[nodiscard]] billing::GroupeInfoSubModel currentGroup() const;
    [[nodiscard]] shared::SubscriptionType currentType() const;
    [[nodiscard]] int currentPeriod() const;
    [[nodiscard]] int currentQuantity() const;
    [[nodiscard]] QString currentCountry() const;
    [[nodiscard]] bool hasCountController() const;
    [[nodiscard]] QString currentCountText() const;
    [[nodiscard]] int quantityMinimum() const;
    [[nodiscard]] int quantityMaximum() const;
    [[nodiscard]] QVariantList quantityOptionsForViews() const;
    [[nodiscard]] billing::UnitPrice unitPrice() const;
    [[nodiscard]] billing::Money amountBeforeCoupon() const;
    [[nodiscard]] billing::Money totalAmount() const;

    // The MTProxy request bookkeeping, for tests and the developer log.
    [[nodiscard]] std::optional<QString> lastPricedMtProxyKey() const { return _lastPricedMtProxyKey; }
    [[nodiscard]] std::optional<QString> pendingMtProxyKey() const { return _pendingMtProxyKey; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; C++ that
    // needs the outcome awaits the same name with "Async".

    Q_INVOKABLE void fetchSubscriptions();
    QCoro::Task<> fetchSubscriptionsAsync();
    // Gives every type a default period, quantity, country and quantity field without overwriting
    // a choice already made, then prices the MTProxy choice at once.
    Q_INVOKABLE void initializeOrderForm();
    QCoro::Task<> initializeOrderFormAsync();
    // Prices the MTProxy choice now, unless it was priced last or is being priced.
    QCoro::Task<> refreshMtProxyAmount();
    // The MTProxy price again after it failed.
    Q_INVOKABLE void retryMtProxyAmount();
    Q_INVOKABLE void applyCoupon(const QString &languageCode);
    QCoro::Task<> applyCouponAsync(shared::AppLocalizations localizations);
    // Orders the choice of the group at indexSub; a second call while one runs does nothing. The
    // quantity field's text is taken first; a quantity outside the price bands, or one that
    // changes the total shown, is refused with a message and nothing is sent.
    Q_INVOKABLE void buyProxy(const QString &languageCode);
    QCoro::Task<> buyProxyAsync(shared::AppLocalizations localizations);
    // "Buy" as the checkout's button means it: a form that cannot be ordered is refused first, as
    // buyProxy refuses it; then the balance is asked for afresh (the button busy meanwhile), since
    // one shown from earlier may be stale and an unknown one decides nothing. One that cannot be
    // had is said so and nothing is bought. A balance below the total asks for a top-up
    // (balanceShort); otherwise the order goes (buyProxy).
    Q_INVOKABLE void checkout(const QString &languageCode);
    QCoro::Task<> checkoutAsync(shared::AppLocalizations localizations);

    Q_INVOKABLE void changeIndexSub(int index);
    Q_INVOKABLE void changePeriod(int days);
    Q_INVOKABLE void changeCountry(const QString &code);
    // The quantity chips and step buttons: stores the quantity and writes it into the field.
    Q_INVOKABLE void selectQuantity(int quantity);
    // Every edit of the quantity field: takes the text, stores the number clamped to 0..max (0 for
    // text that is not a whole number) and rewrites the field only when clamping changed it.
    Q_INVOKABLE void updateQuantityFromInput(const QString &text, int max);
    // Submit or loss of focus of the quantity field: the number clamped to min..max (min for text
    // that is not a whole number), stored and written into the field.
    Q_INVOKABLE void validateQuantityInput(int max, int min);
    // The current type's quantity field gained or lost the focus.
    Q_INVOKABLE void setCountFocus(bool focused);
    // The way to a top-up; contextLocation is the location of the page that asks (phones).
    Q_INVOKABLE void openPayment(const QString &contextLocation);
    // Leaving the checkout: countries, coupon, MTProxy price and quantity texts go; periods and
    // quantities stay.
    Q_INVOKABLE void clearDataOrder();
    Q_INVOKABLE void resetCoupon();
    // The shell is going: timers, reaction and fields end; later answers change nothing.
    Q_INVOKABLE void disposeControllers();

Q_SIGNALS:
    void subscriptionsListChanged();
    void isLoadingSubChanged();
    void isSubscriptionsErrorChanged();
    void indexSubChanged();
    void periodsMapChanged();
    void quantitiesMapChanged();
    void countryMapChanged();
    void countControllerMapChanged();
    void countFocusNodeMapChanged();
    void couponControllerTextChanged();
    void couponTextChanged();
    void isCouponApplyChanged();
    void calcAmountChanged();
    void isLoadingBuyProxyChanged();
    void mtProxyAmountChanged();
    void isLoadingMtProxyAmountChanged();
    void isMtProxyAmountFailedChanged();
    void selectedAmountChanged();
    void currentChoiceChanged();
    // The balance, known, is below the total: the checkout offers a top-up.
    void balanceShort();

private:
    struct MtProxyChoice {
        QString country;
        qint64 period = 0;
        qint64 quantity = 0;
    };

    [[nodiscard]] const billing::GroupeInfoSubModel *groupAt(int index) const;
    [[nodiscard]] const billing::GroupeInfoSubModel *firstGroupOf(shared::SubscriptionType type) const;
    [[nodiscard]] bool isMtProxySelected() const;
    // The MTProxy type's full choice, or nothing when a value is unset or the quantity is below 1.
    [[nodiscard]] std::optional<MtProxyChoice> mtProxyChoice() const;
    [[nodiscard]] shared::Json orderItemOf(shared::SubscriptionType type,
                                           const std::optional<QString> &coupon = std::nullopt) const;

    void afterChoiceChanged();
    void setSelectedQuantity(qint64 quantity, bool rewrite);
    // Takes the quantity field's text when it differs from the stored quantity; true when that
    // changed the quantity (and so the total).
    bool commitTypedQuantity();
    // Whether the order the form shows can be sent: a country chosen, the typed quantity the one
    // priced, inside a band. Says why not.
    bool orderFormReady(const shared::AppLocalizations &localizations);
    void setCountText(shared::SubscriptionType type, const QString &text);
    void scheduleMtProxyAmountRefresh();
    void resetMtProxyAmount();
    void cancelMtProxyTimer();
    void setMtProxyAmount(billing::Money amount, bool loading);

    void setSubscriptionsList(const QList<billing::GroupeInfoSubModel> &list);
    void setIsLoadingSub(bool value);
    void setIsSubscriptionsError(bool value);
    void setIndexSub(int value);
    void setIsCouponApply(bool value);
    void setCalcAmount(const billing::CalcAmountModel &value);
    void changeLoadingIndicatorBuyProxy(bool value);
    void showSnackBar(const QString &text, SnackBarType type) const;

    QPointer<SubscriptionsService> _subscriptionsService;
    QPointer<DirectoryService> _directoryService;
    QPointer<BalanceService> _balanceService;
    QPointer<ProxyService> _proxyService;
    QPointer<OrdersService> _ordersService;
    QPointer<MainService> _mainService;
    Platform _platform;

    QList<billing::GroupeInfoSubModel> _subscriptionsList;
    bool _isLoadingSub = false;
    bool _isSubscriptionsError = false;
    int _indexSub = 0;
    QMap<shared::SubscriptionType, qint64> _periodsMap;
    QMap<shared::SubscriptionType, qint64> _quantitiesMap;
    QMap<shared::SubscriptionType, QString> _countryMap;
    QMap<shared::SubscriptionType, QString> _countControllerMap;
    QMap<shared::SubscriptionType, bool> _countFocusNodeMap;
    QString _couponController;
    QString _couponText;
    bool _isCouponApply = false;
    billing::CalcAmountModel _calcAmount;
    bool _isLoadingBuyProxy = false;
    billing::Money _mtProxyAmount;
    bool _isLoadingMtProxyAmount = false;
    bool _isMtProxyAmountFailed = false;

    int _mtProxyGeneration = 0;
    std::unique_ptr<shared::TimerHandle> _mtProxyDebounceTimer;
    std::optional<QString> _lastPricedMtProxyKey;
    std::optional<QString> _pendingMtProxyKey;
    // The coupon of the last successful check, sent with the order while it applies.
    std::optional<QString> _appliedCoupon;

    shared::ReactionDisposer _disposer;
    bool _disposed = false;
};

} // namespace tervane::app
