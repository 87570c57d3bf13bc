/*
 * Serves the orders, main-tab and buying screens in tests with stores whose state a test sets by
 * hand. Order requests are only counted, while tab switches and buying actions are recorded as
 * text. In the buying store the price list has its own signal, subscriptionsListChanged(), and the
 * current group is looked up on each read from that list and indexSub. Amounts, limits and options
 * are not calculated, so a test that changes a period or quantity also assigns the sums it expects
 * and then publishes.
 */
#pragma once

#include "domain/entities/order_model.h"
#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/entities/money.h"
#include "shared/enums/shared_enums.h"
#include "testing/fake_stores/fake_balance_store.h"
#include "testing/fake_stores/fake_navigation.h"
#include "testing/fake_stores/fake_settings_screens.h"

#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace tervane::testing {

// The members of the orders state that the orders screens read and call; set by a test, the
// calls recorded.
class FakeOrdersStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::domain::OrderModel> ordersList MEMBER ordersList NOTIFY changed)
    Q_PROPERTY(bool isLoadingPaginationOrder MEMBER isLoadingPaginationOrder NOTIFY changed)
    Q_PROPERTY(bool isInitOrder MEMBER isInitOrder NOTIFY changed)
    Q_PROPERTY(bool isOrdersLoadFailed MEMBER isOrdersLoadFailed NOTIFY changed)
public:
    QList<domain::OrderModel> ordersList;
    bool isLoadingPaginationOrder = false;
    bool isInitOrder = false;
    bool isOrdersLoadFailed = false;
    // Counters in place of a text record: loadOrders() raises this one and retryOrders() the next,
    // and neither touches the list or the loading flags.
    int moreRequests = 0;
    int retries = 0;

    void publish() { Q_EMIT changed(); }
    Q_INVOKABLE void loadOrders() { ++moreRequests; }
    Q_INVOKABLE void retryOrders() { ++retries; }

Q_SIGNALS:
    void changed();
};

// Records tab switches and holds no other state: index 2 with path "/orders" just adds
// "switchTab:2:/orders".
class FakeMainStore : public QObject {
    Q_OBJECT
public:
    QStringList calls;
    Q_INVOKABLE void switchTab(int index, const QString &path) { calls << QStringLiteral("switchTab:%1:%2").arg(index).arg(path); }
};

// The buying state's members that the product list, checkout and country picker read and call,
// by the same names; the derived values are set by the test, the calls recorded.
class FakeSubscriptionsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::billing::GroupeInfoSubModel> subscriptionsList MEMBER subscriptionsList NOTIFY
                   subscriptionsListChanged)
    Q_PROPERTY(bool isLoadingSub MEMBER isLoadingSub NOTIFY changed)
    Q_PROPERTY(bool isSubscriptionsError MEMBER isSubscriptionsError NOTIFY changed)
    Q_PROPERTY(int indexSub MEMBER indexSub NOTIFY changed)
    Q_PROPERTY(QVariantMap periodsMap MEMBER periodsMap NOTIFY changed)
    Q_PROPERTY(QVariantMap countryMap MEMBER countryMap NOTIFY changed)
    Q_PROPERTY(QString couponControllerText READ couponControllerText WRITE setCouponControllerText NOTIFY changed)
    Q_PROPERTY(QString couponText MEMBER couponText NOTIFY changed)
    Q_PROPERTY(bool isCouponApply MEMBER isCouponApply NOTIFY changed)
    Q_PROPERTY(tervane::billing::CalcAmountModel calcAmount MEMBER calcAmount NOTIFY changed)
    Q_PROPERTY(bool isLoadingBuyProxy MEMBER isLoadingBuyProxy NOTIFY changed)
    Q_PROPERTY(tervane::billing::Money mtProxyAmount MEMBER mtProxyAmount NOTIFY changed)
    Q_PROPERTY(bool isLoadingMtProxyAmount MEMBER isLoadingMtProxyAmount NOTIFY changed)
    Q_PROPERTY(bool hasSelectedAmount MEMBER hasSelectedAmount NOTIFY changed)
    Q_PROPERTY(QVariantMap orderRefusal MEMBER orderRefusal NOTIFY changed)
    Q_PROPERTY(bool hasCurrentGroup READ hasCurrentGroup NOTIFY changed)
    Q_PROPERTY(tervane::billing::GroupeInfoSubModel currentGroup READ currentGroup NOTIFY changed)
    Q_PROPERTY(tervane::shared::SubscriptionType currentType READ currentType NOTIFY changed)
    Q_PROPERTY(int currentPeriod MEMBER currentPeriod NOTIFY changed)
    Q_PROPERTY(int currentQuantity MEMBER currentQuantity NOTIFY changed)
    Q_PROPERTY(QString currentCountry MEMBER currentCountry NOTIFY changed)
    Q_PROPERTY(bool hasCountController MEMBER hasCountController NOTIFY changed)
    Q_PROPERTY(QString currentCountText MEMBER currentCountText NOTIFY changed)
    Q_PROPERTY(int quantityMinimum MEMBER quantityMinimum NOTIFY changed)
    Q_PROPERTY(int quantityMaximum MEMBER quantityMaximum NOTIFY changed)
    Q_PROPERTY(QVariantList quantityOptions MEMBER quantityOptions NOTIFY changed)
    Q_PROPERTY(tervane::billing::UnitPrice unitPrice MEMBER unitPrice NOTIFY changed)
    Q_PROPERTY(tervane::billing::Money amountBeforeCoupon MEMBER amountBeforeCoupon NOTIFY changed)
    Q_PROPERTY(tervane::billing::Money totalAmount MEMBER totalAmount NOTIFY changed)
public:
    // Notified by subscriptionsListChanged(), but currentGroup, hasCurrentGroup and currentType
    // are read from it and notified by changed(). After assigning a new list, call both
    // publishList() and publish(), or those three keep their old values in QML.
    QList<billing::GroupeInfoSubModel> subscriptionsList;
    bool isLoadingSub = false;
    bool isSubscriptionsError = false;
    int indexSub = 0;
    QVariantMap periodsMap;
    QVariantMap countryMap;
    QString couponController;
    QString couponText;
    bool isCouponApply = false;
    billing::CalcAmountModel calcAmount;
    bool isLoadingBuyProxy = false;
    billing::Money mtProxyAmount;
    bool isLoadingMtProxyAmount = false;
    bool hasSelectedAmount = true;
    QVariantMap orderRefusal;
    int currentPeriod = 0;
    int currentQuantity = 1;
    QString currentCountry;
    bool hasCountController = true;
    QString currentCountText;
    // The limits start equal, so the range is the single value 1 until a test widens it. Nothing
    // here checks currentQuantity against them.
    int quantityMinimum = 1;
    int quantityMaximum = 1;
    QVariantList quantityOptions;
    billing::UnitPrice unitPrice;
    billing::Money amountBeforeCoupon;
    billing::Money totalAmount;

    // What a retry of the price list brings; none: it fails again.
    std::optional<QList<billing::GroupeInfoSubModel>> retryAnswer;

    // "fetchSubscriptions", "changeIndexSub:1", "changePeriod:30", "selectQuantity:5", "updateQuantityFromInput:12:2000",
    // "validateQuantityInput:2000:1", "setCountFocus:true", "changeCountry:de", "applyCoupon:en",
    // "buyProxy:en", "openPayment:/create_order", "clearDataOrder", "initializeOrderForm".
    QStringList calls;

    void publish() { Q_EMIT changed(); }
    void publishList() { Q_EMIT subscriptionsListChanged(); }

    // Guards the lookup by index. With two groups, 0 and 1 pass while -1 and 2 do not; with an
    // empty list even the default index 0 fails.
    [[nodiscard]] bool hasCurrentGroup() const { return indexSub >= 0 && indexSub < subscriptionsList.size(); }
    [[nodiscard]] billing::GroupeInfoSubModel currentGroup() const
    {
        // An index out of range gives a default-built group instead of reaching at(), which needs
        // a valid index, so currentType() is then that group's default type.
        return hasCurrentGroup() ? subscriptionsList.at(indexSub) : billing::GroupeInfoSubModel();
    }
    [[nodiscard]] shared::SubscriptionType currentType() const { return currentGroup().type; }
    [[nodiscard]] QString couponControllerText() const { return couponController; }
    void setCouponControllerText(const QString &text)
    {
        // Both fields get the text, so couponText follows the typing; a test can still assign
        // couponText alone to make the two differ. The setter emits even when the text is the same
        // and adds nothing to the calls list.
        couponController = text;
        couponText = text;
        Q_EMIT changed();
    }

    Q_INVOKABLE void changeIndexSub(int index)
    {
        calls << QStringLiteral("changeIndexSub:%1").arg(index);
        // The one picker that changes its own state, on which currentGroup() depends. An index out
        // of range is stored as given and makes hasCurrentGroup() false.
        indexSub = index;
        Q_EMIT changed();
    }
    // Only records, like the country and quantity pickers below; currentPeriod, currentCountry and
    // currentQuantity wait for the test to assign them.
    Q_INVOKABLE void changePeriod(int days) { calls << QStringLiteral("changePeriod:%1").arg(days); }
    Q_INVOKABLE void changeCountry(const QString &code) { calls << QStringLiteral("changeCountry:") + code; }
    Q_INVOKABLE void selectQuantity(int quantity) { calls << QStringLiteral("selectQuantity:%1").arg(quantity); }
    Q_INVOKABLE void updateQuantityFromInput(const QString &text, int max)
    {
        calls << QStringLiteral("updateQuantityFromInput:%1:%2").arg(text).arg(max);
    }
    // The maximum comes first and the minimum second, and both are int, so swapped arguments would
    // still compile.
    Q_INVOKABLE void validateQuantityInput(int max, int min)
    {
        calls << QStringLiteral("validateQuantityInput:%1:%2").arg(max).arg(min);
    }
    Q_INVOKABLE void setCountFocus(bool focused)
    {
        calls << QStringLiteral("setCountFocus:%1").arg(focused ? QStringLiteral("true") : QStringLiteral("false"));
    }
    Q_INVOKABLE void openPayment(const QString &location) { calls << QStringLiteral("openPayment:") + location; }
    Q_INVOKABLE void clearDataOrder() { calls << QStringLiteral("clearDataOrder"); }
    Q_INVOKABLE void initializeOrderForm() { calls << QStringLiteral("initializeOrderForm"); }
    Q_INVOKABLE void fetchSubscriptions()
    {
        calls << QStringLiteral("fetchSubscriptions");
        // With no answer set, the call is recorded but the list and the error flag stay as they
        // were and no signal goes out. An answer that holds an empty list still counts as a
        // success.
        if (!retryAnswer)
            return;
        // Copied, not moved, so each later fetch brings the same list again.
        subscriptionsList = *retryAnswer;
        isSubscriptionsError = false;
        // Both signals go out after both fields are set, so a handler of the first already sees
        // isSubscriptionsError as false. The second is needed for the properties of the current
        // group.
        Q_EMIT subscriptionsListChanged();
        Q_EMIT changed();
    }
    Q_INVOKABLE void applyCoupon(const QString &language) { calls << QStringLiteral("applyCoupon:") + language; }
    Q_INVOKABLE void buyProxy(const QString &language) { calls << QStringLiteral("buyProxy:") + language; }

Q_SIGNALS:
    void changed();
    void subscriptionsListChanged();
};

} // namespace tervane::testing
