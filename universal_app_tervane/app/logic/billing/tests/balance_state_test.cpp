// BalanceService and BalanceStore, as the program builds them, over an in-memory billing API, a
// recorded browser and a fake clock.
#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/tests/billing_world.h"
#include "di/store_factories.h"

#include <gtest/gtest.h>

namespace tervane::testing {
namespace {

using billing::BalanceModel;
using billing::Money;
using billing::OperationModel;
using billing::PaymentMethodModel;
using billing::PaymentModel;

// Checks what the balance store shows while its service loads, fails, pages and pays against a
// scripted in-memory repository. A test sets the repository's results, runs a task to its end on
// the fake clock with world.finish, and then reads the store and the recorded calls. To overlap
// two requests, it sets a delay and starts a task without finishing it: the task runs at once up
// to the delay, and another call is made meanwhile. Operations are numbered lists, so a page can
// be compared as a whole with the range it must hold.
QList<OperationModel> operationsFrom(qint64 first, qint64 count)
{
    QList<OperationModel> list;
    // The end is exclusive: operationsFrom(501, 3) holds the ids 501, 502 and 503.
    for (qint64 id = first; id < first + count; ++id)
        list << OperationModel{.id = id, .amount = QStringLiteral("1.00")};
    return list;
}

class BalanceStateTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the store is disposed while it, the
    // service and the world still exist.
    ~BalanceStateTest() override { store.dispose(); }

    // The service's loads as tasks without a value, for the world to run.
    static QCoro::Task<> balanceOf(app::BalanceService *service) { co_await service->fetchBalance(); }
    // The task keeps the bare pointer across its delay, so the service must outlive it.
    static QCoro::Task<> paymentMethodsOf(app::BalanceService *service) { co_await service->fetchPaymentMethods(); }

    // Declared first, so it is built before the store and destroyed after it. It keeps two lists
    // of messages: world.snackBars gets those of the request handler, shownSnackBars those shown
    // through the navigation.
    BillingWorld world;
    // The same object that the world registers in its container, so a load started here reaches
    // the store built from that container.
    app::BalanceService &service = *world.balanceService;
    // The wiring holds plain pointers into the world, so the store must not outlive it.
    std::unique_ptr<app::BalanceStore> ownStore{app::makeBalanceStore(world.shellWiring())};
    app::BalanceStore &store = *ownStore;
    // The store's own snack bars, shown through the navigation.
    QStringList &storeSnackBars = world.shownSnackBars;
    // The language is passed with each payment, so a test can ask for another one without a new
    // store.
    const shared::AppLocalizations english{shared::LocaleEnum::en};
};

TEST_F(BalanceStateTest, ANewStoreKnowsNoBalanceUntilItArrivesAndThenMirrorsTheService)
{
    EXPECT_FALSE(store.isBalanceLoaded()) << "a balance not yet loaded is not a zero balance";
    EXPECT_FALSE(store.isBalanceLoadFailed());
    EXPECT_FALSE(store.isPaymentMethodsLoaded());
    // True before the first page, when nothing yet says that the list has ended.
    EXPECT_TRUE(store.isMoreOperations());
    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(1250)};
    world.balance->paymentMethods = QList<PaymentModel>{{.name = QStringLiteral("Card")}};
    world.balance->allOperations = operationsFrom(1, 3);
    // One init makes all three loads, in the order checked below.
    world.finish(service.init());
    EXPECT_EQ(world.balance->calls,
              (QStringList{"fetchBalance", "fetchPaymentMethods", "fetchOperations"}));
    EXPECT_EQ(store.currentBalance().balance, Money::fromHundredths(1250));
    EXPECT_TRUE(store.isBalanceLoaded());
    EXPECT_EQ(store.paymentMethodsList().size(), 1);
    EXPECT_TRUE(store.isPaymentMethodsLoaded());
    EXPECT_EQ(store.operations(), operationsFrom(1, 3));
    EXPECT_FALSE(store.isMoreOperations()) << "a short page ends paging";
}

TEST_F(BalanceStateTest, OneFailedStepOfTheFirstLoadDoesNotStopTheNext)
{
    // Only the balance fails; the payment methods keep their default answer, a successful empty
    // list.
    world.balance->balance = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
    world.balance->allOperations = operationsFrom(1, 2);
    world.finish(service.init());
    EXPECT_EQ(world.snackBars.size(), 1);
    EXPECT_TRUE(store.isBalanceLoadFailed()) << "the failed balance is unknown, not the empty model";
    EXPECT_FALSE(store.isBalanceLoaded());
    // Loaded although the list is empty: the flag follows the answer and not the number of
    // entries.
    EXPECT_TRUE(store.isPaymentMethodsLoaded());
    EXPECT_EQ(store.operations().size(), 2);
}

// The balance and the payment systems: a failure (first or on a later refresh) makes the value
// unknown, so nothing stale reads as fresh; Retry, or a screen opened meanwhile (reloadFailed),
// brings it, one request at a time.
TEST_F(BalanceStateTest, AFailedBalanceOrPaymentSystemsLoadIsUnknownUntilARetryBringsIt)
{
    const auto timeout = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(125050)};
    world.balance->paymentMethods = QList<PaymentModel>{{.name = QStringLiteral("Card")}};
    world.finish(service.init());
    ASSERT_TRUE(store.isBalanceLoaded());

    // Both values have loaded once by now, so these failures hit a refresh and must take back what
    // was known.
    world.balance->balance = timeout;
    world.balance->paymentMethods = timeout;
    world.finish(balanceOf(&service));
    world.finish(paymentMethodsOf(&service));
    EXPECT_TRUE(store.isBalanceLoadFailed());
    EXPECT_FALSE(store.isBalanceLoaded()) << "the balance of before is no longer the server's";
    EXPECT_TRUE(store.isPaymentMethodsLoadFailed());
    EXPECT_TRUE(store.paymentMethodsList().isEmpty()) << "no list stands for the one that failed";

    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(99)};
    world.balance->paymentMethods = QList<PaymentModel>{{.name = QStringLiteral("Wallet")}};
    // The delay holds the retry open, so the flags can be read while it runs.
    world.balance->delay = 1000ms;
    // The task is kept and not finished: it has sent its request and waits on the clock.
    auto retry = store.retryBalanceAsync();
    EXPECT_TRUE(store.isLoadingBalance());
    EXPECT_TRUE(store.isBalanceLoadFailed()) << "the error stays, busy, until the answer";
    // Made while the first retry is still waiting, so it must end without a request of its own.
    world.finish(store.retryBalanceAsync());
    world.finish(std::move(retry));
    // One call from init, one from the failed refresh and one from the first retry.
    EXPECT_EQ(world.balance->count("fetchBalance"), 3) << "one retry at a time";
    EXPECT_TRUE(store.isBalanceLoaded());
    EXPECT_EQ(store.currentBalance().balance, Money::fromHundredths(99));

    // Only the payment methods are still failed here, so they alone are fetched again.
    world.finish(store.reloadFailedAsync());
    EXPECT_EQ(world.balance->count("fetchBalance"), 3) << "what is known is not asked again";
    EXPECT_TRUE(store.isPaymentMethodsLoaded());
    EXPECT_EQ(store.paymentMethodsList().size(), 1);
}

TEST_F(BalanceStateTest, ABalanceAskedBeforeAnotherNeverLandsAfterIt)
{
    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(100)};
    // The fake reads the delay when a call begins, so the older request keeps its 1000 ms after
    // the delay is set back to 0.
    world.balance->delay = 1000ms;
    auto older = balanceOf(&service);
    world.balance->delay = 0ms;
    // The balance is read when the answer is given, so the request without a delay returns 200
    // while the older one still waits.
    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(200)};
    world.finish(balanceOf(&service));
    // The older request's answer, when it comes, is a failure: it must not unsettle the newer.
    world.balance->balance = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
    world.finish(std::move(older));
    // The late failure changes neither the value nor the loaded flag; taking it would turn a known
    // balance into an unknown one.
    EXPECT_EQ(store.currentBalance().balance, Money::fromHundredths(200));
    EXPECT_TRUE(store.isBalanceLoaded());
}

TEST_F(BalanceStateTest, PagesOperationsOneAtATimeWhileMoreFollow)
{
    // With a limit of 100 this gives a full page, 1 to 100, and a short one, 101 to 150.
    world.balance->allOperations = operationsFrom(1, 150);
    // True asks for a clearing load: the list starts again from offset 0.
    world.finish(service.fetchOperations(true));
    EXPECT_EQ(shared::toBytes(world.balance->bodies.last()), R"({"limit":100,"offset":0})");
    EXPECT_TRUE(store.isMoreOperations()) << "a full page may have a successor";

    world.balance->delay = 1000ms;
    // Held open by the delay, so the next call meets a page that is still loading.
    auto loading = store.loadOperationsAsync();
    EXPECT_TRUE(store.isLoadingPaginationOperations());
    world.finish(store.loadOperationsAsync());
    world.finish(std::move(loading));
    EXPECT_EQ(world.balance->count("fetchOperations"), 2) << "no second page while one is loading";
    // The offset is the number of operations already loaded, so the second page starts right
    // behind the first.
    EXPECT_EQ(shared::toBytes(world.balance->bodies.last()), R"({"limit":100,"offset":100})");
    EXPECT_EQ(store.operations(), operationsFrom(1, 150));
    // The second page brought 50 of 100, which marks it as the last.
    EXPECT_FALSE(store.isMoreOperations());
    EXPECT_FALSE(store.isLoadingPaginationOperations());

    world.finish(store.loadOperationsAsync());
    EXPECT_EQ(world.balance->count("fetchOperations"), 2) << "nothing follows the last page";
}

TEST_F(BalanceStateTest, AFailedClearingLoadLeavesTheListEmptyAndThePagingFlag)
{
    // Exactly one full page, so the paging flag is true before the load that fails.
    world.balance->allOperations = operationsFrom(1, 100);
    world.finish(service.fetchOperations(true));
    world.balance->operationsFail = true;
    world.finish(service.fetchOperations(true));
    // The old operations go even though no new ones came, so a failed reload does not leave the
    // earlier list in place.
    EXPECT_TRUE(store.operations().isEmpty());
    // A failure says nothing about the end of the list, so paging stays possible.
    EXPECT_TRUE(store.isMoreOperations());
    EXPECT_EQ(world.snackBars.size(), 1);
}

// A failed first page is known as failed (not as an empty account) until a retry brings it; the
// retry asks from offset 0 with the load-more flag raised, and a failed next page is no such
// failure.
TEST_F(BalanceStateTest, AFailedFirstPageOfOperationsIsKnownAsFailedUntilARetryBringsIt)
{
    world.balance->allOperations = operationsFrom(1, 150);
    world.balance->operationsFail = true;
    // The first page is asked within init here, so the failure has to be remembered after init is
    // over.
    world.finish(service.init());
    EXPECT_TRUE(store.isOperationsLoadFailed());
    EXPECT_TRUE(store.operations().isEmpty());

    world.balance->operationsFail = false;
    world.balance->delay = 1000ms;
    // Sent but not answered: the loading flag and the failed flag are both up until the delay has
    // passed.
    auto retry = store.retryOperationsAsync();
    EXPECT_TRUE(store.isLoadingPaginationOperations());
    EXPECT_TRUE(store.isOperationsLoadFailed()) << "the error stays, busy, until the answer";
    world.finish(store.retryOperationsAsync());
    world.finish(std::move(retry));
    // One call from init and one from the first retry; the second retry sent nothing.
    EXPECT_EQ(world.balance->count("fetchOperations"), 2) << "one retry at a time";
    EXPECT_EQ(shared::toBytes(world.balance->bodies.last()), R"({"limit":100,"offset":0})");
    EXPECT_FALSE(store.isOperationsLoadFailed());
    EXPECT_FALSE(store.isLoadingPaginationOperations());
    // The retry brings the first page only, 100 of 150, so the load below has a next page to ask
    // for.
    EXPECT_EQ(store.operations(), operationsFrom(1, 100));

    // The fake notes this when a request arrives, so it has to be set before the next page is
    // asked.
    world.balance->operationsFail = true;
    world.finish(store.loadOperationsAsync());
    EXPECT_FALSE(store.isOperationsLoadFailed()) << "the loaded operations stay on screen";
    EXPECT_EQ(store.operations().size(), 100);
}

TEST_F(BalanceStateTest, APageAskedBeforeAReloadNeverLandsAfterIt)
{
    // Two full pages: the first is loaded here, and 101 to 200 become the late one.
    world.balance->allOperations = operationsFrom(1, 200);
    world.finish(service.fetchOperations(true));
    world.balance->delay = 1000ms;
    // The fake cuts the page when the request arrives, so this task carries 101 to 200 even though
    // the server's list changes before it is answered.
    auto stalePage = service.fetchOperations(false);
    world.balance->delay = 0ms;
    world.balance->allOperations = operationsFrom(501, 3);
    world.finish(service.fetchOperations(true));
    world.finish(std::move(stalePage));
    // The late page is dropped. Appending it would put 101 to 200 behind 501 to 503, from a list
    // that no longer exists.
    EXPECT_EQ(store.operations(), operationsFrom(501, 3));
}

TEST_F(BalanceStateTest, SendsTheTypedAmountInExactHundredths)
{
    store.changePaymentMethod(PaymentMethodModel{.id = 4});
    // A comma counts as the decimal point and outer spaces are ignored. 0.29 is the telling case:
    // as a double, 0.29 times 100 is just under 29, and cutting off the fraction would charge 28.
    const struct {
        const char *typed;
        const char *body;
    } cases[] = {
        {"10,5", R"({"amount":1050.0,"payment_method":4,"coupon":"string"})"},
        {" 7 ", R"({"amount":700.0,"payment_method":4,"coupon":"string"})"},
        {"0.29", R"({"amount":29.0,"payment_method":4,"coupon":"string"})"},
    };
    for (const auto &c : cases) {
        store.setAmountControllerText(QString::fromUtf8(c.typed));
        world.finish(store.paymentAsync(english));
        EXPECT_EQ(shared::toBytes(world.balance->bodies.last()), c.body) << c.typed;
    }
    store.resetPaymentMethod();
    world.finish(store.paymentAsync(english));
    EXPECT_EQ(world.balance->bodies.last()["payment_method"], 0) << "no method chosen";
    // Three typed amounts and the payment without a method, each handed to the browser once.
    EXPECT_EQ(world.opened.size(), 4);
    EXPECT_EQ(world.opened.last(), "https://pay.test/checkout?id=1");
}

TEST_F(BalanceStateTest, RefusesAnAmountThatIsNotAPositiveSum)
{
    // Nothing typed, a point without digits, zero in two spellings, letters, a third decimal and a
    // negative sum.
    for (const char *typed : {"", ".", "0", "0,00", "abc", "1.999", "-3"}) {
        store.setAmountControllerText(QString::fromUtf8(typed));
        world.finish(store.paymentAsync(english));
        EXPECT_EQ(storeSnackBars.size(), 1) << typed;
        EXPECT_FALSE(store.isLoadingPayment());
        // Emptied each time, so the count of 1 above belongs to this input alone.
        storeSnackBars.clear();
    }
    // The amount is checked before anything is sent.
    EXPECT_EQ(world.balance->count("pay"), 0);
    store.setAmountControllerText(QStringLiteral("0"));
    world.finish(store.paymentAsync(shared::AppLocalizations(shared::LocaleEnum::ru)));
    EXPECT_TRUE(storeSnackBars.last().startsWith(QStringLiteral("Введите сумму")));
}

TEST_F(BalanceStateTest, TakesNoSecondTapWhileAPaymentRuns)
{
    store.setAmountControllerText(QStringLiteral("5"));
    world.balance->delay = 1000ms;
    // Held at the pay request, with the loading flag already up when the second tap comes.
    auto first = store.paymentAsync(english);
    EXPECT_TRUE(store.isLoadingPayment());
    world.finish(store.paymentAsync(english));
    world.finish(std::move(first));
    EXPECT_EQ(world.balance->count("pay"), 1);
    EXPECT_FALSE(store.isLoadingPayment());
}

TEST_F(BalanceStateTest, ReloadsOnceOnTheReturnFromTheBrowser)
{
    store.setAmountControllerText(QStringLiteral("5"));
    // Keeps the pay request open, so the app can resume before there is a URL.
    world.balance->delay = 1000ms;
    auto paying = store.paymentAsync(english);
    world.finish(store.refreshAfterExternalPayment());
    EXPECT_EQ(world.balance->count("fetchBalance"), 0) << "a resume before the URL arrived reloads nothing";
    // Now the URL arrives and is opened, and the store starts to wait for the return.
    world.finish(std::move(paying));
    EXPECT_TRUE(store.isAwaitingExternalPayment());

    world.balance->balance = BalanceModel{.balance = Money::fromHundredths(500)};
    world.balance->allOperations = operationsFrom(1, 1);
    // Held by the same delay, so the second resume comes in the middle of the reload.
    auto refreshing = store.refreshAfterExternalPayment();
    world.finish(store.refreshAfterExternalPayment());
    world.finish(std::move(refreshing));
    EXPECT_EQ(world.balance->count("fetchBalance"), 1) << "a second resume while refreshing does nothing";
    // The last two calls are the reload: the balance first, then the operations.
    EXPECT_EQ(world.balance->calls.mid(world.balance->calls.size() - 2),
              (QStringList{"fetchBalance", "fetchOperations"}));
    EXPECT_EQ(store.currentBalance().balance, Money::fromHundredths(500));
    EXPECT_EQ(store.operations().size(), 1);

    // The reload has used up the wait for the return, so a later resume finds nothing to do.
    world.finish(store.refreshAfterExternalPayment());
    EXPECT_EQ(world.balance->count("fetchBalance"), 1) << "the hand-off is reloaded once";
}

TEST_F(BalanceStateTest, ABrowserThatDoesNotOpenDisarmsTheReload)
{
    store.setAmountControllerText(QStringLiteral("5"));
    // The world records a launch before it answers false, so this attempt still counts in
    // world.opened.
    world.browserOpens = false;
    world.finish(store.paymentAsync(english));
    EXPECT_EQ(storeSnackBars, QStringList{"Failed to open link"});
    EXPECT_FALSE(store.isAwaitingExternalPayment());

    world.browserOpens = true;
    world.balance->payUrl = QStringLiteral("file:///etc/passwd");
    world.finish(store.paymentAsync(shared::AppLocalizations(shared::LocaleEnum::ru)));
    EXPECT_EQ(storeSnackBars.last(), "Не удалось открыть ссылку") << "only web links reach the browser";
    // The one entry is the failed launch above; the file URL was refused before the browser was
    // called.
    EXPECT_EQ(world.opened.size(), 1);

    world.finish(store.refreshAfterExternalPayment());
    EXPECT_EQ(world.balance->count("fetchBalance"), 0);
}

// The browser hand-off lets chat and mail links out elsewhere; a payment only goes to a web page.
TEST_F(BalanceStateTest, APaymentUrlOpensOnlyOverHttp)
{
    store.setAmountControllerText(QStringLiteral("5"));
    // Two other schemes, one of them also in capitals, and an https URL that names no host.
    for (const char *refused : {"tg://resolve?domain=pay_bot", "mailto:billing@example.test", "TG:pay", "https:no-host"}) {
        SCOPED_TRACE(refused);
        world.balance->payUrl = QString::fromLatin1(refused);
        world.finish(store.paymentAsync(english));
        EXPECT_TRUE(world.opened.isEmpty());
        EXPECT_FALSE(store.isAwaitingExternalPayment());
        EXPECT_EQ(storeSnackBars.last(), "Failed to open link");
    }
    for (const char *accepted : {"https://pay.example.test/checkout?id=7", "http://pay.example.test/"}) {
        SCOPED_TRACE(accepted);
        world.balance->payUrl = QString::fromLatin1(accepted);
        world.finish(store.paymentAsync(english));
        // Stops the test here if nothing was opened, since last() must not be called on an empty
        // list.
        ASSERT_FALSE(world.opened.isEmpty());
        EXPECT_EQ(world.opened.last(), QString::fromLatin1(accepted));
        EXPECT_TRUE(store.isAwaitingExternalPayment());
    }
}

TEST_F(BalanceStateTest, AFailedPaymentRequestOpensNothingAndArmsNothing)
{
    store.setAmountControllerText(QStringLiteral("5"));
    // The pay request itself fails, so there is no URL to open.
    world.balance->payUrl = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
    world.finish(store.paymentAsync(english));
    EXPECT_FALSE(store.isLoadingPayment());
    EXPECT_TRUE(world.opened.isEmpty());
    EXPECT_FALSE(store.isAwaitingExternalPayment());
    EXPECT_EQ(world.snackBars.size(), 1) << "the request handler reports it";
}

TEST_F(BalanceStateTest, SearchesTheSelectedSystemsMethodsIgnoringCase)
{
    const PaymentMethodModel card{.id = 1, .nameEn = "Card", .nameRu = "Карта"};
    const PaymentMethodModel crypto{.id = 2, .nameEn = "Crypto", .nameRu = "Криптовалюта"};
    const PaymentModel cards{.name = "Cards", .methods = {card, crypto}};
    // Carrier contains "car" too, so it would show up if hits came from this system.
    const PaymentModel other{.name = "Other", .methods = {PaymentMethodModel{.id = 3, .nameEn = "Carrier"}}};
    store.changePaymentSystem(cards);
    // The first two match the English name in either case, the third the Russian one.
    for (const char *query : {"car", "CAR", "карт"}) {
        store.searchPaymentSystem(QString::fromUtf8(query));
        EXPECT_EQ(store.findPaymentSystemList(), QList<PaymentMethodModel>{card}) << query;
    }
    store.searchPaymentSystem(QStringLiteral("cr"));
    EXPECT_EQ(store.findPaymentSystemList(), QList<PaymentMethodModel>{crypto});
    // An empty query clears the hits; it does not match every method.
    store.searchPaymentSystem(QString());
    EXPECT_TRUE(store.findPaymentSystemList().isEmpty());

    store.changePaymentMethod(card);
    store.searchPaymentSystem(QStringLiteral("car"));
    // The search is not run again on the new system, which would give Carrier for "car".
    store.changePaymentSystem(other);
    EXPECT_EQ(store.paymentMethod(), card) << "another system keeps the method and the hits";
    EXPECT_EQ(store.findPaymentSystemList(), QList<PaymentMethodModel>{card});
}

} // namespace
} // namespace tervane::testing
