#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "app/network/network_request_handler.h"
#include "feature_billing/domain/usecases/billing_use_cases.h"
#include "shared/json/json.h"
#include "shared/reactive/load_status.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace tervane::app {

class NetworkRequestHandler;

// The account's balance, its payment systems and the paged balance operations, loaded through
// the billing use cases. A container singleton for one signed-in session: dropped at sign-out.
// Failures show the request handler's snack bar. The balance and the payment systems each know
// whether they are loading, failed or loaded: a failed one is unknown, never zero or empty.
class BalanceService : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::BalanceModel balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(QList<tervane::billing::PaymentModel> paymentMethodsList READ paymentMethodsList NOTIFY
                   paymentMethodsListChanged)
    Q_PROPERTY(QList<tervane::billing::OperationModel> operations READ operations NOTIFY operationsChanged)
    Q_PROPERTY(bool isMoreOperations READ isMoreOperations NOTIFY isMoreOperationsChanged)
    Q_PROPERTY(bool isOperationsLoadFailed READ isOperationsLoadFailed NOTIFY isOperationsLoadFailedChanged)
public:
    static constexpr qint64 operationsPageLimit = 100;

    explicit BalanceService(std::shared_ptr<NetworkRequestHandler> requests, billing::BillingUseCases useCases,
                            QObject *parent = nullptr);
    ~BalanceService() override;

    // The last balance that arrived; read it only while balanceStatus() is loaded.
    [[nodiscard]] const billing::BalanceModel &balance() const { return _balance; }
    [[nodiscard]] const shared::LoadStatus &balanceStatus() const { return _balanceStatus; }
    [[nodiscard]] const shared::LoadStatus &paymentMethodsStatus() const { return _paymentMethodsStatus; }
    [[nodiscard]] const QList<billing::PaymentModel> &paymentMethodsList() const { return _paymentMethodsList; }
    [[nodiscard]] const QList<billing::OperationModel> &operations() const { return _operations; }
    [[nodiscard]] bool isMoreOperations() const { return _isMoreOperations; }
    // The first page of operations failed and none has arrived since: the list is unknown, not
    // empty.
    [[nodiscard]] bool isOperationsLoadFailed() const { return _isOperationsLoadFailed; }

    // Balance, then payment systems, then the first page of operations; a failed step does not
    // stop the next.
    QCoro::Task<> init();
    // True when a value came back. A failure makes the figure unknown (failed) until a later
    // request brings it; an answer that a later request overtook is dropped. A caller that says
    // the failure its own way, or one the person did not ask for, passes options without the
    // snack bar.
    QCoro::Task<bool> fetchBalance(HandleOptions options = {});
    QCoro::Task<bool> fetchPaymentMethods();
    // The next page, or the first one after emptying the list (clear). A page asked for before a
    // later clearing load is dropped when it arrives, so it never lands in the new list.
    QCoro::Task<> fetchOperations(bool clear);
    // The payment page's URL, or empty on failure.
    QCoro::Task<QString> fetchUrlPayment(shared::Json body);

Q_SIGNALS:
    void balanceChanged();
    void paymentMethodsListChanged();
    void operationsChanged();
    void isMoreOperationsChanged();
    void isOperationsLoadFailedChanged();
    void balanceStatusChanged();
    void paymentMethodsStatusChanged();

private:
    void setBalanceStatus(const shared::LoadStatus &status);
    void setPaymentMethodsStatus(const shared::LoadStatus &status);

    std::shared_ptr<NetworkRequestHandler> _requests;
    billing::BillingUseCases _useCases;
    billing::BalanceModel _balance;
    shared::LoadStatus _balanceStatus;
    shared::LoadStatus _paymentMethodsStatus;
    QList<billing::PaymentModel> _paymentMethodsList;
    QList<billing::OperationModel> _operations;
    bool _isMoreOperations = true;
    bool _isOperationsLoadFailed = false;
    // Raised by every clearing load; pages of an older generation are stale.
    quint64 _operationsGeneration = 0;
};

} // namespace tervane::app
