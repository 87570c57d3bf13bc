#pragma once

#include "feature_billing/domain/entities/billing_models.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/load_status.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace tervane::app {

class BalanceService;
class MainService;

// The balance screens' state: the service's balance, operations and payment systems, the user's
// choice of payment system and method, the amount and method-search fields, and the top-up.
// A top-up asks the server for a payment page, opens it in the browser and, on the next return
// to the foreground, reloads the balance and the operations once.
//
// The fields' texts are the *ControllerText properties; views show them and report every edit.
class BalanceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::billing::BalanceModel currentBalance READ currentBalance NOTIFY currentBalanceChanged)
    // The balance is shown only while it is loaded; failed offers a retry, neither shows a figure.
    Q_PROPERTY(bool isBalanceLoaded READ isBalanceLoaded NOTIFY balanceStatusChanged)
    Q_PROPERTY(bool isBalanceLoadFailed READ isBalanceLoadFailed NOTIFY balanceStatusChanged)
    Q_PROPERTY(bool isLoadingBalance READ isLoadingBalance NOTIFY balanceStatusChanged)
    Q_PROPERTY(QList<tervane::billing::OperationModel> operations READ operations NOTIFY operationsChanged)
    Q_PROPERTY(bool isLoadingPaginationOperations READ isLoadingPaginationOperations NOTIFY
                   isLoadingPaginationOperationsChanged)
    Q_PROPERTY(bool isMoreOperations READ isMoreOperations NOTIFY isMoreOperationsChanged)
    Q_PROPERTY(bool isOperationsLoadFailed READ isOperationsLoadFailed NOTIFY isOperationsLoadFailedChanged)
    Q_PROPERTY(QList<tervane::billing::PaymentModel> paymentMethodsList READ paymentMethodsList NOTIFY
                   paymentMethodsListChanged)
    Q_PROPERTY(bool isPaymentMethodsLoaded READ isPaymentMethodsLoaded NOTIFY paymentMethodsStatusChanged)
    Q_PROPERTY(bool isPaymentMethodsLoadFailed READ isPaymentMethodsLoadFailed NOTIFY paymentMethodsStatusChanged)
    Q_PROPERTY(bool isLoadingPaymentMethods READ isLoadingPaymentMethods NOTIFY paymentMethodsStatusChanged)
    Q_PROPERTY(tervane::billing::PaymentModel paymentSystem READ paymentSystem NOTIFY paymentSystemChanged)
    Q_PROPERTY(tervane::billing::PaymentMethodModel paymentMethod READ paymentMethod NOTIFY paymentMethodChanged)
    Q_PROPERTY(QList<tervane::billing::PaymentMethodModel> findPaymentSystemList READ findPaymentSystemList NOTIFY
                   findPaymentSystemListChanged)
    Q_PROPERTY(QString fintpaymentSystemController READ fintpaymentSystemController NOTIFY
                   fintpaymentSystemControllerChanged)
    Q_PROPERTY(bool isLoadingPayment READ isLoadingPayment NOTIFY isLoadingPaymentChanged)
    Q_PROPERTY(QString amountControllerText READ amountControllerText WRITE setAmountControllerText NOTIFY
                   amountControllerTextChanged)
    Q_PROPERTY(QString findPaymentSystemControllerText READ findPaymentSystemControllerText WRITE
                   setFindPaymentSystemControllerText NOTIFY findPaymentSystemControllerTextChanged)
public:
    // Shows an error snack bar for the default three seconds.
    using ErrorSnackBar = std::function<void(const QString &text)>;
    // The first web-API base URL of the server in force (it follows a developer switch).
    using ApiBaseUrl = std::function<QString()>;

    BalanceStore(BalanceService *service, MainService *mainService, ErrorSnackBar showErrorSnackBar,
                 ApiBaseUrl apiBaseUrl = {}, QObject *parent = nullptr);
    ~BalanceStore() override;

    [[nodiscard]] const billing::BalanceModel &currentBalance() const { return _currentBalance; }
    [[nodiscard]] bool isBalanceLoaded() const { return _balanceStatus.isLoaded; }
    [[nodiscard]] bool isBalanceLoadFailed() const { return _balanceStatus.isFailed; }
    [[nodiscard]] bool isLoadingBalance() const { return _balanceStatus.isLoading; }
    [[nodiscard]] const QList<billing::OperationModel> &operations() const { return _operations; }
    [[nodiscard]] bool isLoadingPaginationOperations() const { return _isLoadingPaginationOperations; }
    [[nodiscard]] bool isMoreOperations() const { return _isMoreOperations; }
    [[nodiscard]] bool isOperationsLoadFailed() const { return _isOperationsLoadFailed; }
    [[nodiscard]] const QList<billing::PaymentModel> &paymentMethodsList() const { return _paymentMethodsList; }
    [[nodiscard]] bool isPaymentMethodsLoaded() const { return _paymentMethodsStatus.isLoaded; }
    [[nodiscard]] bool isPaymentMethodsLoadFailed() const { return _paymentMethodsStatus.isFailed; }
    [[nodiscard]] bool isLoadingPaymentMethods() const { return _paymentMethodsStatus.isLoading; }
    [[nodiscard]] const billing::PaymentModel &paymentSystem() const { return _paymentSystem; }
    [[nodiscard]] const billing::PaymentMethodModel &paymentMethod() const { return _paymentMethod; }
    [[nodiscard]] const QList<billing::PaymentMethodModel> &findPaymentSystemList() const
    {
        return _findPaymentSystemList;
    }
    [[nodiscard]] QString fintpaymentSystemController() const { return _fintpaymentSystemController; }
    [[nodiscard]] bool isLoadingPayment() const { return _isLoadingPayment; }
    [[nodiscard]] QString amountControllerText() const { return _amountControllerText; }
    void setAmountControllerText(const QString &text);
    [[nodiscard]] QString findPaymentSystemControllerText() const { return _findPaymentSystemControllerText; }
    void setFindPaymentSystemControllerText(const QString &text);
    // Whether a payment page was handed to the browser and the return reload is still due.
    [[nodiscard]] bool isAwaitingExternalPayment() const { return _awaitingExternalPayment; }

    // Every action a view calls is a Q_INVOKABLE that starts the work without waiting; C++ that
    // needs the outcome awaits the same name with "Async".

    // The next page of operations, unless none follows or one is loading.
    Q_INVOKABLE void loadOperations();
    QCoro::Task<> loadOperationsAsync();
    // The first page again after it failed, with the load-more busy flag raised meanwhile.
    Q_INVOKABLE void retryOperations();
    QCoro::Task<> retryOperationsAsync();
    // The balance again, as Retry asks; one request at a time.
    Q_INVOKABLE void retryBalance();
    QCoro::Task<> retryBalanceAsync();
    Q_INVOKABLE void retryPaymentMethods();
    QCoro::Task<> retryPaymentMethodsAsync();
    // What a screen opened now shows: every load of this store that failed is asked again.
    Q_INVOKABLE void reloadFailed();
    QCoro::Task<> reloadFailedAsync();
    Q_INVOKABLE void changePaymentSystem(const tervane::billing::PaymentModel &value);
    Q_INVOKABLE void changePaymentMethod(const tervane::billing::PaymentMethodModel &value);
    Q_INVOKABLE void resetPaymentMethod();
    // The selected system's methods whose English or Russian name holds the query, ignoring case.
    Q_INVOKABLE void searchPaymentSystem(const QString &query);
    Q_INVOKABLE void setFindPaymentSystemText(const QString &text);
    // The top-up of the typed amount with the chosen method. An empty, zero or malformed amount is
    // refused with a message; a second call while one runs does nothing.
    Q_INVOKABLE void payment(const QString &languageCode);
    QCoro::Task<> paymentAsync(shared::AppLocalizations localizations);
    // Where a logo or icon path from the server loads from, on the server in force.
    Q_INVOKABLE [[nodiscard]] QString imageUrl(const QString &path) const;
    // A payment opens only over http(s): the web page of the payment system.
    [[nodiscard]] static bool isPaymentUrl(const QString &url);
    // The reload after the browser's payment page: once per hand-off, never twice at a time.
    QCoro::Task<> refreshAfterExternalPayment();
    void dispose();

Q_SIGNALS:
    void currentBalanceChanged();
    void balanceStatusChanged();
    void paymentMethodsStatusChanged();
    void operationsChanged();
    void isLoadingPaginationOperationsChanged();
    void isMoreOperationsChanged();
    void isOperationsLoadFailedChanged();
    void paymentMethodsListChanged();
    void paymentSystemChanged();
    void paymentMethodChanged();
    void findPaymentSystemListChanged();
    void fintpaymentSystemControllerChanged();
    void isLoadingPaymentChanged();
    void amountControllerTextChanged();
    void findPaymentSystemControllerTextChanged();

private:
    struct Mirror {
        billing::BalanceModel balance;
        QList<billing::OperationModel> operations;
        bool isMoreOperations = true;
        QList<billing::PaymentModel> paymentMethodsList;
        bool isOperationsLoadFailed = false;
        shared::LoadStatus balanceStatus;
        shared::LoadStatus paymentMethodsStatus;
        bool operator==(const Mirror &) const = default;
    };
    void apply(const Mirror &mirror);
    void setIsLoadingPaginationOperations(bool value);
    void setIsLoadingPayment(bool value);

    QPointer<BalanceService> _service;
    QPointer<MainService> _mainService;
    ErrorSnackBar _showErrorSnackBar;
    ApiBaseUrl _apiBaseUrl;

    billing::BalanceModel _currentBalance;
    shared::LoadStatus _balanceStatus;
    shared::LoadStatus _paymentMethodsStatus;
    QList<billing::OperationModel> _operations;
    bool _isLoadingPaginationOperations = false;
    bool _isMoreOperations = true;
    bool _isOperationsLoadFailed = false;
    QList<billing::PaymentModel> _paymentMethodsList;
    billing::PaymentModel _paymentSystem;
    billing::PaymentMethodModel _paymentMethod;
    QList<billing::PaymentMethodModel> _findPaymentSystemList;
    QString _fintpaymentSystemController;
    bool _isLoadingPayment = false;
    QString _amountControllerText;
    QString _findPaymentSystemControllerText;

    bool _awaitingExternalPayment = false;
    bool _isRefreshingAfterPayment = false;
    shared::ReactionDisposer _disposer;
};

} // namespace tervane::app
