/*
 * Presents the balance service to a screen and adds the state of the payment form. Service data
 * flows one way: a reaction copies it into this store's own properties, and the load and retry
 * methods only ask the service, whose signals then bring the result back through apply(). A
 * payment validates the amount, fetches a link, hands it to the main service and raises a flag;
 * refreshAfterExternalPayment() later uses that flag to reload the balance and operations once.
 * Methods ending in Async hold the logic, and their plain counterparts start them without waiting.
 */
#include "app/logic/billing/balance_store.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/server_image_url.h"
#include "app/logic/main/main_service.h"
#include "feature_billing/domain/entities/money.h"
#include "shared/async/spawn.h"
#include "shared/json/json.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <QUrl>

#include <exception>

namespace tervane::app {

using billing::PaymentMethodModel;
using shared::Json;

BalanceStore::BalanceStore(BalanceService *service, MainService *mainService, ErrorSnackBar showErrorSnackBar,
                           ApiBaseUrl apiBaseUrl, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _mainService(mainService)
    , _showErrorSnackBar(std::move(showErrorSnackBar))
    , _apiBaseUrl(std::move(apiBaseUrl))
{
    const QPointer<BalanceService> source(service);
    // The reaction has to listen to the signal of each value it reads: a property added to the
    // mirror without its own on() would go stale here. Firing immediately fills the store with
    // what the service already holds.
    _disposer = shared::Reaction<Mirror>(
                    [source] {
                        // With the service gone, the mirror falls back to default values instead
                        // of reading through a dead pointer.
                        if (!source)
                            return Mirror();
                        return Mirror{source->balance(),
                                      source->operations(),
                                      source->isMoreOperations(),
                                      source->paymentMethodsList(),
                                      source->isOperationsLoadFailed(),
                                      source->balanceStatus(),
                                      source->paymentMethodsStatus()};
                    },
                    [this](const Mirror &mirror) { apply(mirror); })
                    .on(service, &BalanceService::balanceChanged)
                    .on(service, &BalanceService::operationsChanged)
                    .on(service, &BalanceService::isMoreOperationsChanged)
                    .on(service, &BalanceService::paymentMethodsListChanged)
                    .on(service, &BalanceService::isOperationsLoadFailedChanged)
                    .on(service, &BalanceService::balanceStatusChanged)
                    .on(service, &BalanceService::paymentMethodsStatusChanged)
                    .fireImmediately()
                    .start();
}

BalanceStore::~BalanceStore() = default;

// The one place where service data enters this store. All seven values are assigned from a single
// snapshot, so they belong to the same moment.
void BalanceStore::apply(const Mirror &mirror)
{
    shared::Action action;
    shared::assign(this, _currentBalance, mirror.balance, &BalanceStore::currentBalanceChanged);
    shared::assign(this, _operations, mirror.operations, &BalanceStore::operationsChanged);
    shared::assign(this, _isMoreOperations, mirror.isMoreOperations, &BalanceStore::isMoreOperationsChanged);
    shared::assign(this, _paymentMethodsList, mirror.paymentMethodsList, &BalanceStore::paymentMethodsListChanged);
    shared::assign(this, _isOperationsLoadFailed, mirror.isOperationsLoadFailed,
                   &BalanceStore::isOperationsLoadFailedChanged);
    shared::assign(this, _balanceStatus, mirror.balanceStatus, &BalanceStore::balanceStatusChanged);
    shared::assign(this, _paymentMethodsStatus, mirror.paymentMethodsStatus,
                   &BalanceStore::paymentMethodsStatusChanged);
}

void BalanceStore::setAmountControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _amountControllerText, text, &BalanceStore::amountControllerTextChanged);
}

void BalanceStore::setFindPaymentSystemControllerText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _findPaymentSystemControllerText, text, &BalanceStore::findPaymentSystemControllerTextChanged);
}

void BalanceStore::setIsLoadingPaginationOperations(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingPaginationOperations, value, &BalanceStore::isLoadingPaginationOperationsChanged);
}

void BalanceStore::setIsLoadingPayment(bool value)
{
    shared::Action action;
    shared::assign(this, _isLoadingPayment, value, &BalanceStore::isLoadingPaymentChanged);
}

QCoro::Task<> BalanceStore::loadOperationsAsync()
{
    // Scrolling can ask repeatedly, so a call is ignored while a page is loading or when the last
    // page said there are no more.
    if (!_isMoreOperations || _isLoadingPaginationOperations || !_service)
        co_return;
    QPointer<BalanceStore> self(this);
    const shared::BusyScope busy(self, [this](bool value) { setIsLoadingPaginationOperations(value); });
    const QPointer<BalanceService> service = _service;
    co_await service->fetchOperations(false);
}

QCoro::Task<> BalanceStore::retryOperationsAsync()
{
    // Unlike loadOperationsAsync(), this does not look at _isMoreOperations, since it starts again
    // from the first page.
    if (_isLoadingPaginationOperations || !_service)
        co_return;
    QPointer<BalanceStore> self(this);
    const shared::BusyScope busy(self, [this](bool value) { setIsLoadingPaginationOperations(value); });
    const QPointer<BalanceService> service = _service;
    co_await service->fetchOperations(true);
}

QCoro::Task<> BalanceStore::retryBalanceAsync()
{
    // The loading state is mirrored from the service, so a request started elsewhere, for example
    // by init(), also blocks a second one. That is why no busy flag of its own is needed.
    if (_balanceStatus.isLoading || !_service)
        co_return;
    const QPointer<BalanceService> service = _service;
    co_await service->fetchBalance();
}

QCoro::Task<> BalanceStore::retryPaymentMethodsAsync()
{
    if (_paymentMethodsStatus.isLoading || !_service)
        co_return;
    const QPointer<BalanceService> service = _service;
    co_await service->fetchPaymentMethods();
}

// Runs the retries one after another and reads each failure flag only when its turn comes, so a
// part that recovered during an earlier wait is not loaded again.
QCoro::Task<> BalanceStore::reloadFailedAsync()
{
    QPointer<BalanceStore> self(this);
    if (_balanceStatus.isFailed)
        co_await retryBalanceAsync();
    if (self && _paymentMethodsStatus.isFailed)
        co_await retryPaymentMethodsAsync();
    if (self && _isOperationsLoadFailed)
        co_await retryOperationsAsync();
}

void BalanceStore::changePaymentSystem(const billing::PaymentModel &value)
{
    shared::Action action;
    shared::assign(this, _paymentSystem, value, &BalanceStore::paymentSystemChanged);
}

void BalanceStore::changePaymentMethod(const PaymentMethodModel &value)
{
    shared::Action action;
    shared::assign(this, _paymentMethod, value, &BalanceStore::paymentMethodChanged);
}

// A default-constructed method stands for no choice.
void BalanceStore::resetPaymentMethod()
{
    changePaymentMethod(PaymentMethodModel());
}

// Searches only the methods of the chosen payment system. A method matches when either its English
// or its Russian name contains the query, whatever the case, so "car" finds "Bank Card". An empty
// query gives an empty result, not the full list.
void BalanceStore::searchPaymentSystem(const QString &query)
{
    QList<PaymentMethodModel> hits;
    if (!query.isEmpty()) {
        for (const auto &method : _paymentSystem.methods) {
            if (method.nameEn.contains(query, Qt::CaseInsensitive) || method.nameRu.contains(query, Qt::CaseInsensitive))
                hits.append(method);
        }
    }
    shared::Action action;
    shared::assign(this, _findPaymentSystemList, hits, &BalanceStore::findPaymentSystemListChanged);
}

// Writes a different field from setFindPaymentSystemControllerText(), and neither of them runs the
// search.
void BalanceStore::setFindPaymentSystemText(const QString &text)
{
    shared::Action action;
    shared::assign(this, _fintpaymentSystemController, text, &BalanceStore::fintpaymentSystemControllerChanged);
}

QCoro::Task<> BalanceStore::paymentAsync(shared::AppLocalizations localizations)
{
    // A second press while the link is being fetched is ignored, so it does not create another
    // payment request.
    if (_isLoadingPayment || !_service)
        co_return;
    const std::optional<billing::Money> amount = billing::Money::parseInput(_amountControllerText);
    // Text that does not parse and an amount of zero get the same message, and nothing is sent.
    if (!amount || amount->isZero()) {
        if (_showErrorSnackBar)
            _showErrorSnackBar(localizations.pick(QStringLiteral("Введите сумму больше нуля, не более двух знаков после запятой"),
                                                  QStringLiteral("Enter an amount above zero with at most two decimals")));
        co_return;
    }
    QPointer<BalanceStore> self(this);
    // The body is complete before the first wait, so editing the amount or method meanwhile does
    // not change the request. An amount of 12.50 is 1250 hundredths and goes out as 1250.0.
    Json body = Json::object();
    // Hundredths of the currency as a real number, as the payment endpoint expects.
    body["amount"] = static_cast<double>(amount->hundredths());
    body["payment_method"] = _paymentMethod.id;
    body["coupon"] = "string";

    // Declared outside the block below so that the busy flag ends with the request and does not
    // cover opening the browser.
    QString url;
    {
        const shared::BusyScope busy(self, [this](bool value) { setIsLoadingPayment(value); });
        const QPointer<BalanceService> service = _service;
        url = co_await service->fetchUrlPayment(body);
    }
    // An empty link means the request failed; the request handler reports that, so no second
    // message is shown here.
    if (!self || url.isEmpty() || !_mainService)
        co_return;
    if (!isPaymentUrl(url)) {
        // The browser hand-off also lets chat and mail links out; a payment takes none of them.
        shared::Log::w(QStringLiteral("Refused a payment link that is not http(s)"), QStringLiteral("BalanceStore"));
        if (_showErrorSnackBar)
            _showErrorSnackBar(localizations.pick(QStringLiteral("Не удалось открыть ссылку"),
                                                  QStringLiteral("Failed to open link")));
        co_return;
    }
    // Raised before the hand-off because the user may leave and return while this wait is still
    // running; a refresh asked for then must find it set.
    _awaitingExternalPayment = true;
    const QPointer<MainService> mainService = _mainService;
    const bool opened = co_await mainService->openExternalUrl(url);
    if (!self || opened)
        co_return;
    // No payment page was opened, so returning to the program must not trigger a refresh.
    _awaitingExternalPayment = false;
    if (_showErrorSnackBar)
        _showErrorSnackBar(localizations.pick(QStringLiteral("Не удалось открыть ссылку"),
                                              QStringLiteral("Failed to open link")));
}

QString BalanceStore::imageUrl(const QString &path) const
{
    return serverImageUrl(_apiBaseUrl ? _apiBaseUrl() : QString(), path);
}

bool BalanceStore::isPaymentUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
           && !parsed.host().isEmpty();
}

QCoro::Task<> BalanceStore::refreshAfterExternalPayment()
{
    // Does nothing unless a payment link was handed over, so it can be called at every return to
    // the program.
    if (!_awaitingExternalPayment || _isRefreshingAfterPayment || !_service)
        co_return;
    // Lowered before the first wait so that one payment leads to one refresh; a payment started
    // meanwhile can raise it again.
    _awaitingExternalPayment = false;
    _isRefreshingAfterPayment = true;
    QPointer<BalanceStore> self(this);
    const QPointer<BalanceService> service = _service;
    // The exception is kept until the refreshing flag is lowered. Leaving straight away would keep
    // that flag set and block every later refresh.
    std::exception_ptr error;
    try {
        co_await service->fetchBalance();
        // The service may have been dropped during the balance request, for example at sign-out.
        if (service)
            co_await service->fetchOperations(true);
    } catch (...) {
        error = std::current_exception();
    }
    // The store may be gone as well, and then there is no flag left to lower.
    if (self)
        _isRefreshingAfterPayment = false;
    if (error)
        std::rethrow_exception(error);
}

// Ends the mirroring; the values copied last stay readable but no longer follow the service.
void BalanceStore::dispose()
{
    _disposer.dispose();
}

// Returns at once; progress and outcome show in the mirrored properties and the busy flag.
void BalanceStore::loadOperations()
{
    shared::spawn(loadOperationsAsync());
}

void BalanceStore::retryOperations()
{
    shared::spawn(retryOperationsAsync());
}

void BalanceStore::retryBalance()
{
    shared::spawn(retryBalanceAsync());
}

void BalanceStore::retryPaymentMethods()
{
    shared::spawn(retryPaymentMethodsAsync());
}

void BalanceStore::reloadFailed()
{
    shared::spawn(reloadFailedAsync());
}

// The language is fixed at the call, so messages after the waits keep it even if the interface
// language changes.
void BalanceStore::payment(const QString &languageCode)
{
    shared::spawn(paymentAsync(shared::AppLocalizations(shared::localeFromLanguageCode(languageCode))));
}

} // namespace tervane::app

#include "moc_balance_store.cpp"
