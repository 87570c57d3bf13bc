#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

namespace tervane::app {

class NetworkRequestHandler;

// The price table of the four product types, and the price and order requests of the buying
// form. A lazy container singleton; the price list starts empty and keeps its contents when a
// reload fails.
class SubscriptionsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::billing::GroupeInfoSubModel> subscriptionsList READ subscriptionsList NOTIFY
                   subscriptionsListChanged)
public:
    explicit SubscriptionsService(std::shared_ptr<NetworkRequestHandler> requests, billing::BillingUseCases useCases,
                                  QObject *parent = nullptr);
    ~SubscriptionsService() override;

    [[nodiscard]] const QList<billing::GroupeInfoSubModel> &subscriptionsList() const { return _subscriptionsList; }

    // Replaces the price list with the server's table; a failure shows nothing.
    QCoro::Task<> fetchSubscriptions();
    // The same, telling whether the table came.
    QCoro::Task<bool> loadSubscriptions();
    // The price of the order body in currency units; nothing on failure.
    QCoro::Task<std::optional<billing::CalcAmountModel>> calcAmountOrder(shared::Json body,
                                                                         bool showSnackBarError = true);
    // True when the server took the order; a failure shows the request handler's snack bar.
    QCoro::Task<bool> createOrder(shared::Json body);

Q_SIGNALS:
    void subscriptionsListChanged();

private:
    std::shared_ptr<NetworkRequestHandler> _requests;
    billing::BillingUseCases _useCases;
    QList<billing::GroupeInfoSubModel> _subscriptionsList;
};

} // namespace tervane::app
