// The buying form over an in-memory billing API, the proxy and orders fakes and a recorded
// navigation, on a fake clock.
#include "app/logic/billing/subscriptions_store.h"

#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/subscriptions_service.h"
#include "app/logic/billing/tests/billing_world.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/shell/tests/shell_fakes.h"
#include "di/billing_injection.h"
#include "di/service_use_cases.h"

#include <gtest/gtest.h>

#include <deque>

namespace tervane::testing {
namespace {

using namespace std::chrono_literals;
using app::SubscriptionsStore;
using billing::CalcAmountModel;
using billing::GroupeInfoSubModel;
using billing::Money;
using billing::PricesModel;
using shared::Json;
using shared::SubscriptionType;

// Follows the buying form from loading the price table through choices, MTProxy pricing and
// coupons to the order, the top-up and disposal. A test sets the answers of the fake repository,
// calls open() to build the services and the store, changes the form and then reads the recorded
// request bodies, navigation and messages. Delayed answers and the debounce share one fake clock,
// so time passes only when a test advances it. open() starts the first load, so answers meant for
// that load must be set before it. Callbacks put off to after the frame wait until nextFrame().
constexpr int ipv4Index = 0;
constexpr int ipv4vipIndex = 1;
constexpr int ipv6Index = 2;
constexpr int mtproxyIndex = 3;

// The argument is in hundredths despite the name: dollars(150) is 1.50.
Money dollars(qint64 hundredths)
{
    return Money::fromHundredths(hundredths);
}

// Both bounds belong to the band, so with bands 1 to 99 and 100 to 1000 the quantity 99 takes the
// first price and 100 the second. The price goes from hundredths to millionths, 150 to 1,500,000.
PricesModel pricePoint(qint64 low, qint64 high, qint64 period, qint64 hundredths)
{
    return PricesModel{.quantity = {low, high},
                       .period = period,
                       .periodPrice = billing::UnitPrice::fromMillionths(hundredths * 10'000)};
}

// IPv4 with two bands for 30 days and one for 90; dedicated IPv4 from 5; IPv6 without price
// points; MTProxy as billing adds it (periods, no points).
QList<GroupeInfoSubModel> priceTable()
{
    GroupeInfoSubModel ipv4{.maxQuantity = 1000,
                            .periods = {30, 90},
                            .prices = {pricePoint(1, 99, 30, 150), pricePoint(100, 1000, 30, 120), pricePoint(1, 1000, 90, 100)},
                            .type = SubscriptionType::ipv4};
    // The band starts at 5, which makes 5 the default quantity of this type and the lower bound
    // named in its refusals.
    GroupeInfoSubModel ipv4vip{
        .maxQuantity = 500, .periods = {30}, .prices = {pricePoint(5, 500, 30, 300)}, .type = SubscriptionType::ipv4vip};
    // Without points the default quantity falls back to 1, and every quantity is refused as a
    // product that cannot be ordered now.
    GroupeInfoSubModel ipv6{.maxQuantity = 5000, .periods = {30}, .prices = {}, .type = SubscriptionType::ipv6};
    // The first period, 5, becomes the default. With no points to look up, the price of this type
    // has to come from calcOrderAmount().
    GroupeInfoSubModel mtproxy{
        .maxQuantity = 2000, .periods = {5, 30, 90, 360}, .prices = {}, .type = SubscriptionType::mtproxy};
    // The order must match the index constants above, because changeIndexSub() selects a type by
    // its position in this list.
    return {ipv4, ipv4vip, ipv6, mtproxy};
}

// The billing API of the buying form: the price table, amounts (1.50 per unit, less the coupon's
// percent), orders and the balance, each answer optionally after a delay on the fake clock.
class FakeOrderingRepository final : public billing::BalanceRepository {
public:
    explicit FakeOrderingRepository(std::shared_ptr<FakeClock> clock)
        : _clock(std::move(clock))
    {
    }

    // Tests replace this answer between loads, for example with a failure and then with the table
    // again.
    shared::Result<QList<GroupeInfoSubModel>> prices = priceTable();
    // The coupon codes the server knows, with their percent.
    QMap<QString, double> coupons{{QStringLiteral("SAVE10"), 10}};
    bool failAmounts = false;
    bool failOrders = false;
    std::chrono::milliseconds amountDelay{0};
    std::chrono::milliseconds orderDelay{0};

    // Bodies are recorded when a request arrives, so the size counts requests sent, including
    // those that fail or whose answer the store drops.
    QList<Json> amountBodies;
    QList<Json> orderBodies;
    int priceFetches = 0;
    int balanceFetches = 0;
    shared::Result<billing::BalanceModel> balanceAnswer = billing::BalanceModel{.balance = dollars(10000)};

    QCoro::Task<shared::Result<billing::OperationsPage>> fetchOperations(domain::QueryMap) override
    {
        co_return billing::OperationsPage{};
    }
    QCoro::Task<shared::Result<billing::BalanceModel>> fetchBalance() override
    {
        ++balanceFetches;
        const auto answer = balanceAnswer;
        co_return answer;
    }
    QCoro::Task<shared::Result<CalcAmountModel>> calcOrderAmount(Json body) override
    {
        amountBodies << body;
        // Read before the wait: changing the flag while a request is under way affects later
        // requests and not this one.
        const bool fail = failAmounts;
        // With no delay the coroutine does not suspend here, so settling is enough to get the
        // answer and the clock can stand still.
        if (amountDelay.count() > 0)
            co_await _clock->sleep(amountDelay);
        if (fail)
            co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
        // Only the first order of the body is priced, since the form sends one order at a time. A
        // quantity of 3 gives 450 hundredths.
        const qint64 quantity = body["orders"][0]["quantity"].get<qint64>();
        CalcAmountModel amount;
        amount.initialAmount = dollars(150 * quantity);
        amount.amount = amount.initialAmount;
        amount.id = 1;
        if (body.contains("coupon")) {
            const QString code = shared::toQString(body["coupon"]);
            // An unknown code is not a failed request: it comes back as a coupon of 0 percent, and
            // the store has to recognise that as a refusal.
            const double percent = coupons.value(code, 0);
            amount.coupon = billing::CouponModel{.name = code, .percent = percent};
            // Ten units with 10 percent off give 1500 * 90 / 100 = 1350 hundredths. The product is
            // made whole before the integer division, which drops any remainder.
            amount.amount = dollars(qint64(150 * quantity * (100 - percent)) / 100);
        }
        co_return amount;
    }
    QCoro::Task<shared::Result<QString>> pay(Json) override { co_return QString(); }
    QCoro::Task<shared::Result<QList<GroupeInfoSubModel>>> fetchSubscriptions() override
    {
        ++priceFetches;
        const auto answer = prices;
        co_return answer;
    }
    QCoro::Task<shared::Result<QList<billing::PaymentModel>>> fetchPaymentMethods() override
    {
        co_return QList<billing::PaymentModel>{};
    }
    QCoro::Task<shared::Result<bool>> createOrder(Json body) override
    {
        // Recorded ahead of the delay and the failure, so a test sees an order attempt as soon as
        // it is sent, whatever its answer.
        orderBodies << body;
        const bool fail = failOrders;
        if (orderDelay.count() > 0)
            co_await _clock->sleep(orderDelay);
        if (fail)
            co_return shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
        co_return true;
    }
    QCoro::Task<shared::Result<billing::PartnerProgramInfoModel>> fetchPartnerProgramInfo() override
    {
        co_return billing::PartnerProgramInfoModel{};
    }
    QCoro::Task<shared::Result<billing::PartnerCouponsModel>> fetchPartnerCoupons() override
    {
        co_return billing::PartnerCouponsModel{};
    }
    QCoro::Task<shared::Result<bool>> createPartnerCoupon() override { co_return true; }

private:
    // The same clock that drives the store's debounce, so one advance() moves both the waiting
    // answers and the timers.
    std::shared_ptr<FakeClock> _clock;
};

// The buying form alone, with the shell's navigation recorded in its place: the tests read where
// the form went and what it said in order, and run by hand what it put off to after the frame, so
// the store is built with the recorded navigation rather than by its factory. Its services are
// the program's, over the in-memory repositories.
class SubscriptionsStoreOnRecordedNavigationTest : public ::testing::Test {
protected:
    SubscriptionsStoreOnRecordedNavigationTest()
    {
        // Countries for sale; the documents and the tickets are not read here.
        directory->countries = QList<domain::CountryModel>{domain::CountryModel{.code = QStringLiteral("DE")},
                                                           domain::CountryModel{.code = QStringLiteral("NL")}};
        // The repositories have to be in the container before open() takes the use cases out of
        // it. The order of the countries counts as well: the first one, DE, is the form's default.
        world.container.registerSingleton<domain::DirectoryRepository>(directory);
        world.container.registerSingleton<domain::TicketsRepository>(std::make_shared<FakeTicketsRepository>());
        world.container.provide<billing::BalanceRepository>(billing).provide<billing::ExtendRepository>(
            std::make_shared<FakeExtendRepository>());
        billing::registerBillingUseCases(world.container);
    }
    ~SubscriptionsStoreOnRecordedNavigationTest() override
    {
        // The store is disposed and destroyed while the services it points to are still alive.
        // Settling afterwards lets the remaining tasks end before the fixture's members go.
        if (store)
            store->disposeControllers();
        store.reset();
        world.settle();
    }

    // Builds the services and the store; the store loads the price table and fills the form.
    void open(bool isDesktop = true)
    {
        // A second open() replaces the services the previous store points to, so a test that opens
        // again first calls disposeControllers() on the old store.
        const auto useCases = *world.container.get<billing::BillingUseCases>();
        subscriptions = std::make_unique<app::SubscriptionsService>(world.requests, useCases);
        balance = std::make_unique<app::BalanceService>(world.requests, useCases);
        directoryService =
            std::make_unique<app::DirectoryService>(world.requests, app::directoryServiceUseCases(world.container));
        mainService = std::make_unique<app::MainService>(app::mainServiceUseCases(world.container));
        orders = std::make_unique<app::OrdersService>(world.requests, app::ordersServiceUseCases(world.container));
        SubscriptionsStore::Platform platform;
        // The store measures its debounce on the fake clock, so a test can stop one millisecond
        // short of a request.
        platform.clock = world.clock;
        platform.isDesktop = isDesktop;
        // All kinds of navigation go into one list, which lets a test check their order relative
        // to each other.
        platform.navigation.go = [this](const QString &path) { navigation << "go " + path; };
        platform.navigation.push = [this](const QString &path) { navigation << "push " + path; };
        platform.navigation.pop = [this] { navigation << QStringLiteral("pop"); };
        platform.navigation.pushNested = [this](const QString &context, const QString &path, const QString &prefix) {
            navigation << QStringLiteral("pushNested %1 %2 %3").arg(context, path, prefix);
        };
        // Messages of the store itself land here. Failures reported by the request handler go to
        // world.snackBars, so a test can tell which side spoke and that a problem is reported
        // once.
        platform.navigation.showSnackBar = [this](const QString &text, app::SnackBarType type) {
            const char *kind = type == app::SnackBarType::success ? "success" : type == app::SnackBarType::error ? "error" : "normal";
            storeSnackBars << QStringLiteral("%1: %2").arg(QLatin1String(kind), text);
        };
        platform.navigation.showInfoDialog = [this](const QString &title, const QString &text) {
            navigation << "dialog " + title + " | " + text;
        };
        platform.navigation.afterFrame = [this](std::function<void()> callback) { frames.push_back(std::move(callback)); };
        // The store gets plain pointers and the fixture keeps the ownership. The services are
        // declared before the store, so they also outlive it when the members are destroyed.
        store = std::make_unique<SubscriptionsStore>(subscriptions.get(), directoryService.get(), balance.get(),
                                                     world.service.get(), orders.get(), mainService.get(),
                                                     std::move(platform));
        // Runs the first load to its end unless a delay was set: the price table, the defaults and
        // the first MTProxy price.
        settle();
    }
    void settle() { world.settle(); }
    void finish(QCoro::Task<> task) { world.finish(std::move(task)); }
    // Runs what was put off to after the frame.
    void nextFrame()
    {
        // The callbacks are moved out first, so one that asks for another frame adds to the
        // emptied list and not to the one being walked. clear() is needed because a moved-from
        // vector has no promised content.
        auto due = std::move(frames);
        frames.clear();
        for (auto &callback : due)
            callback();
    }
    // A type without an entry reads as -1, which keeps it apart from a stored quantity of 0.
    [[nodiscard]] qint64 quantityOf(SubscriptionType type) const { return store->quantitiesMap().value(type, -1); }
    // A type without an entry reads as an empty text, just like a field that was cleared.
    [[nodiscard]] QString textOf(SubscriptionType type) const { return store->countControllerMap().value(type); }

    ProxyWorld world;
    // Takes the clock from world, so world must stay declared above it.
    std::shared_ptr<FakeOrderingRepository> billing = std::make_shared<FakeOrderingRepository>(world.clock);
    std::shared_ptr<FakeDirectoryRepository> directory = std::make_shared<FakeDirectoryRepository>();
    std::unique_ptr<app::SubscriptionsService> subscriptions;
    std::unique_ptr<app::BalanceService> balance;
    std::unique_ptr<app::DirectoryService> directoryService;
    std::unique_ptr<app::MainService> mainService;
    std::unique_ptr<app::OrdersService> orders;
    std::unique_ptr<SubscriptionsStore> store;
    QStringList navigation;
    QStringList storeSnackBars;
    // Filled by afterFrame and emptied by nextFrame(). An empty list after an action shows that
    // nothing was put off.
    std::vector<std::function<void()>> frames;
};

// ---- Loading and defaults ------------------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TheFirstLoadGivesEveryTypeItsDefaultsAndPricesMtProxyAtOnce)
{
    open();
    EXPECT_FALSE(store->isLoadingSub());
    EXPECT_EQ(store->subscriptionsList(), priceTable());
    // Each type starts with the first period of its own list, which is 5 for MTProxy and 30 for
    // the others.
    const QMap<SubscriptionType, qint64> periods{{SubscriptionType::ipv4, 30},
                                                 {SubscriptionType::ipv4vip, 30},
                                                 {SubscriptionType::ipv6, 30},
                                                 {SubscriptionType::mtproxy, 5}};
    EXPECT_EQ(store->periodsMap(), periods);
    const QMap<SubscriptionType, qint64> quantities{{SubscriptionType::ipv4, 1},
                                                    {SubscriptionType::ipv4vip, 5},
                                                    {SubscriptionType::ipv6, 1},
                                                    {SubscriptionType::mtproxy, 1}};
    EXPECT_EQ(store->quantitiesMap(), quantities) << "the first band's minimum, or 1 without bands";
    for (const SubscriptionType type : periods.keys()) {
        EXPECT_EQ(store->countryMap().value(type), "DE");
        EXPECT_EQ(textOf(type), QString::number(quantities.value(type)));
    }
    // The map for views is keyed by the name of the type, since a QVariantMap takes only strings
    // as keys.
    const QVariantMap forViews = store->periodsMapForViews();
    EXPECT_EQ(forViews.value(QStringLiteral("mtproxy")).toLongLong(), 5);

    // open() does not advance the clock, so this request cannot have waited for the debounce.
    ASSERT_EQ(billing->amountBodies.size(), 1) << "no debounce on the first pricing";
    EXPECT_EQ(shared::toBytes(billing->amountBodies.first()),
              R"({"orders":[{"quantity":1,"type":"mtproxy","country":"DE","period":5}]})");
    EXPECT_EQ(store->mtProxyAmount(), dollars(150));
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
    EXPECT_EQ(store->lastPricedMtProxyKey(), "DE:5:1");
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ASecondInitialisationFillsOnlyTheGaps)
{
    open();
    store->changePeriod(90);
    store->selectQuantity(150);
    // Clears the countries and the field texts but keeps periods and quantities. That leaves
    // exactly the gaps the next initialisation has to fill.
    store->clearDataOrder();
    EXPECT_TRUE(store->countryMap().isEmpty());
    EXPECT_EQ(textOf(SubscriptionType::ipv4), "");

    // The field is filled from the kept quantity, 150, and not from the default of 1, while the
    // country goes back to the first of the list.
    finish(store->initializeOrderFormAsync());
    EXPECT_EQ(store->periodsMap().value(SubscriptionType::ipv4), 90);
    EXPECT_EQ(quantityOf(SubscriptionType::ipv4), 150);
    EXPECT_EQ(textOf(SubscriptionType::ipv4), "150") << "an empty field shows the kept quantity";
    EXPECT_EQ(store->countryMap().value(SubscriptionType::ipv4), "DE");
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AnEmptyCountryListLeavesEveryTypeWithoutACountry)
{
    // Set before open(), because the form takes its default country during the first load.
    directory->countries = QList<domain::CountryModel>{};
    open();
    EXPECT_TRUE(store->countryMap().isEmpty());
    EXPECT_FALSE(store->periodsMap().isEmpty());
    EXPECT_TRUE(billing->amountBodies.isEmpty()) << "MTProxy is not priced without a country";
    EXPECT_EQ(store->mtProxyAmount(), Money());
    EXPECT_FALSE(store->isLoadingMtProxyAmount());

    finish(store->buyProxyAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    EXPECT_EQ(storeSnackBars, QStringList{"error: Select country"});
    EXPECT_TRUE(billing->orderBodies.isEmpty());
    // The checkout refuses the form before it asks for the balance.
    storeSnackBars.clear();
    // The count starts from zero here, so any balance request made by the checkout would show.
    billing->balanceFetches = 0;
    finish(store->checkoutAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    EXPECT_EQ(storeSnackBars, QStringList{"error: Select country"});
    EXPECT_EQ(billing->balanceFetches, 0);
    EXPECT_TRUE(billing->orderBodies.isEmpty());

    // A choice of country belongs to the current type alone: IPv4 gets NL and the other three
    // types stay without one.
    store->changeCountry(QStringLiteral("NL"));
    EXPECT_EQ(store->countryMap(), (QMap<SubscriptionType, QString>{{SubscriptionType::ipv4, "NL"}}));
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AFailedPriceLoadShowsTheErrorWithoutASnackBarAndTheRetryFillsTheForm)
{
    const auto failure = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::network));
    // The failure must be in place before open(), which makes the first load itself the failing
    // one.
    billing->prices = failure;
    open();
    EXPECT_FALSE(store->isLoadingSub());
    EXPECT_TRUE(store->isSubscriptionsError());
    EXPECT_TRUE(store->subscriptionsList().isEmpty());
    EXPECT_TRUE(store->periodsMap().isEmpty());
    EXPECT_TRUE(world.snackBars.isEmpty());
    EXPECT_EQ(store->selectedAmount(), Money());
    EXPECT_FALSE(store->hasSelectedAmount());

    // The retry is loading, not an error, while it runs.
    QList<std::pair<bool, bool>> seen;
    // Both flags are read inside the signal. The first pair shows that the error is already gone
    // when loading starts, and two pairs in all show that the flag changed no more often than
    // needed.
    QObject::connect(store.get(), &SubscriptionsStore::isLoadingSubChanged, [&] {
        seen.append({store->isLoadingSub(), store->isSubscriptionsError()});
    });
    billing->prices = priceTable();
    // This form returns no task to wait for, so world.settle() has to run it; the Async form used
    // further down can be finished directly.
    store->fetchSubscriptions();
    world.settle();
    EXPECT_EQ(seen, (QList<std::pair<bool, bool>>{{true, false}, {false, false}}));
    EXPECT_FALSE(store->isSubscriptionsError());
    EXPECT_EQ(store->subscriptionsList().size(), 4);
    EXPECT_EQ(store->periodsMap().size(), 4);

    // A failed reload keeps the list it has: no error to show.
    billing->prices = failure;
    // The list from the successful retry is still there, so this failure has something to fall
    // back on, unlike the first one.
    finish(store->fetchSubscriptionsAsync());
    EXPECT_FALSE(store->isSubscriptionsError());
    EXPECT_EQ(store->subscriptionsList().size(), 4);
}

// ---- Choices and prices --------------------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, EachTypeKeepsItsOwnChoice)
{
    open();
    store->changePeriod(90);
    store->selectQuantity(250);
    store->changeCountry(QStringLiteral("NL"));

    // Nothing was chosen for this type yet, so it shows its own defaults, untouched by the three
    // changes made to IPv4.
    store->changeIndexSub(ipv4vipIndex);
    EXPECT_EQ(store->currentPeriod(), 30);
    EXPECT_EQ(store->currentQuantity(), 5);
    EXPECT_EQ(store->currentCountry(), "DE");

    store->changeIndexSub(ipv4Index);
    EXPECT_EQ(store->currentPeriod(), 90);
    EXPECT_EQ(store->currentQuantity(), 250);
    EXPECT_EQ(store->currentCountry(), "NL");
    EXPECT_EQ(store->currentCountText(), "250");
    // 250 units at the 90-day price of 100 hundredths.
    EXPECT_EQ(store->selectedAmount(), dollars(25000));
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TheSelectedAmountComesFromTheBandsOfTheChosenPeriod)
{
    struct Case {
        const char *name;
        int index;
        // Empty means 30 days. The 60 of one case is not among the type's periods; the store
        // accepts it, finds no band and refuses the order because of the period.
        std::optional<int> period;
        QString typed;
        qint64 amountHundredths;
        bool hasAmount;
        // Why it cannot be ordered; empty when it can.
        QString refusal;
    };
    // Only a quantity that a band of the period prices can be ordered (the button is disabled
    // otherwise, and the screen says why).
    const QList<Case> cases{
        {"first band", ipv4Index, {}, QStringLiteral("2"), 300, true, {}},
        {"band edge", ipv4Index, {}, QStringLiteral("99"), 14850, true, {}},
        {"next band", ipv4Index, {}, QStringLiteral("100"), 12000, true, {}},
        {"longer period", ipv4Index, 90, QStringLiteral("500"), 50000, true, {}},
        {"period without points", ipv4Index, 60, QStringLiteral("10"), 0, false,
         QStringLiteral("There is no price for this period. Choose another period")},
        {"letters", ipv4Index, {}, QStringLiteral("ab"), 0, false, QStringLiteral("Enter a quantity from 1 to 1000")},
        {"zero", ipv4Index, {}, QStringLiteral("0"), 0, false, QStringLiteral("Enter a quantity from 1 to 1000")},
        {"below every band", ipv4vipIndex, {}, QStringLiteral("4"), 0, false,
         QStringLiteral("Enter a quantity from 5 to 500")},
        {"no price points", ipv6Index, {}, QStringLiteral("10"), 0, false,
         QStringLiteral("This product cannot be ordered now")},
    };
    // One store serves all the cases, so each of them sets the type, the period and the quantity
    // anew.
    open();
    for (const Case &c : cases) {
        store->changeIndexSub(c.index);
        store->changePeriod(c.period.value_or(30));
        // The limit lies far above every maximum in the table, so clamping does not alter the
        // typed number and only the bands decide.
        store->updateQuantityFromInput(c.typed, 100000);
        EXPECT_EQ(store->selectedAmount(), dollars(c.amountHundredths)) << c.name;
        EXPECT_EQ(store->hasSelectedAmount(), c.hasAmount) << c.name;
        // No refusal is turned into an empty string, which lets one column of the table describe
        // both outcomes.
        EXPECT_EQ(store->orderRefusal(shared::AppLocalizations()).value_or(QString()), c.refusal) << c.name;
        EXPECT_EQ(store->orderRefusalForViews().value(QStringLiteral("en")).toString(), c.refusal) << c.name;
    }
    // The bounds in the message are those of the current type, 5 and 500, in the Russian text as
    // well.
    store->changeIndexSub(ipv4vipIndex);
    store->updateQuantityFromInput(QStringLiteral("4"), 500);
    EXPECT_EQ(store->orderRefusalForViews().value(QStringLiteral("ru")).toString(),
              QStringLiteral("Укажите количество от 5 до 500"));
}

// What leaves the client is what the screen showed: an order only for a quantity inside a band,
// the typed text taken first, and a message instead of a request otherwise.
TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AnOrderOutsideThePriceBandsOrForAnUnseenTotalIsRefusedWithAMessage)
{
    struct Case {
        const char *name;
        int index;
        QString typed;
        QString message;
    };
    const QList<Case> cases{
        {"zero", ipv4Index, QStringLiteral("0"), QStringLiteral("error: Enter a quantity from 1 to 1000")},
        {"empty", ipv4Index, QString(), QStringLiteral("error: Enter a quantity from 1 to 1000")},
        {"below the band", ipv4vipIndex, QStringLiteral("3"), QStringLiteral("error: Enter a quantity from 5 to 500")},
        {"MTProxy zero", mtproxyIndex, QStringLiteral("0"), QStringLiteral("error: Enter a quantity from 1 to 2000")},
    };
    open();
    for (const Case &c : cases) {
        // Each case compares the whole list, so the message of the case before has to go.
        storeSnackBars.clear();
        store->changeIndexSub(c.index);
        store->updateQuantityFromInput(c.typed, 100000);
        // The order is refused by the store itself and does not rely on a disabled button. For
        // MTProxy, which has no bands, the bounds come from the minimum of 1 and the type's
        // maximum of 2000.
        finish(store->buyProxyAsync(shared::AppLocalizations()));
        EXPECT_EQ(storeSnackBars, QStringList{c.message}) << c.name;
        EXPECT_TRUE(billing->orderBodies.isEmpty()) << c.name;
    }

    // Typed into a band, the same tap orders what the total showed.
    store->changeIndexSub(ipv4Index);
    // No separate step confirms the field: the typed text alone must be enough for the order to
    // carry 10.
    store->updateQuantityFromInput(QStringLiteral("10"), 1000);
    finish(store->buyProxyAsync(shared::AppLocalizations()));
    ASSERT_EQ(billing->orderBodies.size(), 1) << "a quantity in a band is ordered";
    EXPECT_EQ(billing->orderBodies.first()["quantity"], 10);
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TypedQuantitiesAreClampedAndTheFieldRewrittenOnlyWhenNeeded)
{
    struct Case {
        QString typed;
        qint64 quantity;
        QString field;
    };
    const QList<Case> cases{
        {QStringLiteral("15"), 15, QStringLiteral("15")},
        {QStringLiteral("5000"), 1000, QStringLiteral("1000")},
        {QStringLiteral("-3"), 0, QStringLiteral("0")},
        {QStringLiteral("12a"), 0, QStringLiteral("12a")},
        {QString(), 0, QString()},
    };
    open();
    for (const Case &c : cases) {
        // A number outside 0 to 1000 is clamped and the field rewritten, so 5000 becomes 1000 and
        // -3 becomes 0. Text that is no number stores 0 but stays in the field as typed, and an
        // empty field stays empty.
        store->updateQuantityFromInput(c.typed, 1000);
        EXPECT_EQ(quantityOf(SubscriptionType::ipv4), c.quantity) << c.typed.toStdString();
        EXPECT_EQ(textOf(SubscriptionType::ipv4), c.field) << c.typed.toStdString();
    }
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, LeavingTheQuantityFieldStoresAClampedNumberOrTheMinimum)
{
    struct Case {
        QString typed;
        qint64 quantity;
    };
    const QList<Case> cases{{QString(), 5}, {QStringLiteral("x"), 5}, {QStringLiteral("2"), 5},
                            {QStringLiteral("900"), 500}, {QStringLiteral("77"), 77}};
    open();
    store->changeIndexSub(ipv4vipIndex);
    for (const Case &c : cases) {
        // Typing clamps only from above and at zero, so 900 is already 500 here while 2 stays 2.
        store->updateQuantityFromInput(c.typed, 500);
        // The maximum comes first and the minimum second. This step raises 2 to 5 and replaces an
        // empty or unreadable text with 5, and it rewrites the field each time.
        store->validateQuantityInput(500, 5);
        EXPECT_EQ(quantityOf(SubscriptionType::ipv4vip), c.quantity) << c.typed.toStdString();
        EXPECT_EQ(textOf(SubscriptionType::ipv4vip), QString::number(c.quantity)) << c.typed.toStdString();
    }
}

// ---- MTProxy price -------------------------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ChangesWithinTheDebounceLeadToOneRequestForTheLastChoice)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    // The key of this choice equals the last priced one, so switching to the type reuses the price
    // from the first load.
    EXPECT_FALSE(store->isLoadingMtProxyAmount()) << "the priced choice is shown at once";
    EXPECT_EQ(billing->amountBodies.size(), 1);

    // Choosing 2 clears the old price at once and starts a wait of 300 ms. Choosing 3 at 100 ms
    // starts the wait again, so nothing is sent at 399 ms and one request for 3 goes out at 400.
    store->selectQuantity(2);
    EXPECT_TRUE(store->isLoadingMtProxyAmount());
    EXPECT_EQ(store->mtProxyAmount(), Money());
    world.clock->advance(100ms);
    store->selectQuantity(3);
    world.clock->advance(299ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1);
    world.clock->advance(1ms);
    settle();
    ASSERT_EQ(billing->amountBodies.size(), 2);
    EXPECT_EQ(billing->amountBodies.last()["orders"][0]["quantity"], 3);
    // The fake charges 150 a unit, so 3 units cost 450. A price for the abandoned 2 would be 300.
    EXPECT_EQ(store->mtProxyAmount(), dollars(450));
    EXPECT_EQ(store->selectedAmount(), dollars(450));
    EXPECT_TRUE(store->hasSelectedAmount());
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AChangeDuringARequestDropsItsAnswer)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    // Set after open(), so the first price came at once and only the later requests are slow.
    billing->amountDelay = 1000ms;
    store->selectQuantity(2);
    world.clock->advance(300ms);
    settle();
    ASSERT_EQ(billing->amountBodies.size(), 2);
    EXPECT_EQ(store->pendingMtProxyKey(), "DE:5:2");

    // The request for 2 left at 300 ms and answers at 1300. The choice of 4, also made at 300, is
    // sent at 600 and answers at 1600, so at 1300 the old answer is in and the new one is still
    // awaited.
    store->selectQuantity(4);
    world.clock->advance(1000ms);
    settle();
    ASSERT_EQ(billing->amountBodies.size(), 3);
    EXPECT_EQ(store->mtProxyAmount(), Money()) << "the answer for 2 came and was dropped";
    EXPECT_TRUE(store->isLoadingMtProxyAmount());

    world.clock->advance(300ms);
    settle();
    EXPECT_EQ(store->mtProxyAmount(), dollars(600));
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
    EXPECT_EQ(store->lastPricedMtProxyKey(), "DE:5:4");
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ReachingThePricedChoiceAgainAsksNothingAndKeepsThePrice)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    // With a slow answer, a request sent by mistake would also show up as loading and not just in
    // the count.
    billing->amountDelay = 1000ms;
    store->changeCountry(QStringLiteral("DE"));
    store->selectQuantity(1);
    // Longer than the debounce and the answer delay together, 300 + 1000 ms, so a request would
    // have had time to start and finish.
    world.clock->advance(2000ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1);
    EXPECT_EQ(store->mtProxyAmount(), dollars(150));
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AnIncompleteMtProxyChoiceResetsThePriceAndAsksNothing)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    store->selectQuantity(2);
    // A quantity of 0 makes the choice incomplete. It must also cancel the wait started by 2, or
    // the price for 2 would be asked at 300 ms and shown for an empty choice.
    store->selectQuantity(0);
    world.clock->advance(1000ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1);
    EXPECT_EQ(store->mtProxyAmount(), Money());
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
    EXPECT_FALSE(store->hasSelectedAmount());

    // Unreadable text is stored as 0, so typing reaches the same incomplete state as the choice
    // above.
    store->updateQuantityFromInput(QStringLiteral("zz"), 2000);
    world.clock->advance(1000ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1);
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AFailedMtProxyPriceIsUnknownAndTheSameChoiceIsAskedAgain)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    billing->failAmounts = true;
    store->selectQuantity(2);
    world.clock->advance(300ms);
    settle();
    EXPECT_TRUE(store->isMtProxyAmountFailed()) << "unknown, not a price of zero";
    EXPECT_FALSE(store->hasSelectedAmount()) << "nothing can be ordered for an unknown price";
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
    EXPECT_TRUE(world.snackBars.isEmpty()) << "no snack bar for the background price";
    // The failed choice must not count as priced. If its key were kept, choosing 2 again would
    // look unchanged and send nothing.
    EXPECT_FALSE(store->lastPricedMtProxyKey().has_value());

    billing->failAmounts = false;
    store->selectQuantity(2);
    world.clock->advance(300ms);
    settle();
    // The first load, the failed request and the repeated one.
    EXPECT_EQ(billing->amountBodies.size(), 3);
    EXPECT_EQ(store->mtProxyAmount(), dollars(300));
    EXPECT_FALSE(store->isMtProxyAmountFailed());

    // The retry asks for the same choice again after a failure.
    billing->failAmounts = true;
    store->selectQuantity(3);
    world.clock->advance(300ms);
    settle();
    ASSERT_TRUE(store->isMtProxyAmountFailed());
    billing->failAmounts = false;
    // The clock is not advanced after this call, so the retry goes out without the debounce.
    store->retryMtProxyAmount();
    settle();
    EXPECT_FALSE(store->isMtProxyAmountFailed());
    EXPECT_EQ(store->mtProxyAmount(), dollars(450));
}

// ---- Coupon --------------------------------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AnAcceptedCouponShowsTheCheckedAmountsUntilTheChoiceChanges)
{
    open();
    // The IPv4 tab is current, so the coupon is checked for 10 shared IPv4 addresses; the one body
    // recorded earlier belongs to the MTProxy price of the first load.
    store->selectQuantity(10);
    store->setCouponControllerText(QStringLiteral("SAVE10"));
    EXPECT_EQ(store->couponText(), "SAVE10");

    finish(store->applyCouponAsync(shared::AppLocalizations(shared::LocaleEnum::ru)));
    ASSERT_EQ(billing->amountBodies.size(), 2);
    // The coupon is sent twice, at the top of the body and inside the order, and the bytes fix
    // both places.
    EXPECT_EQ(shared::toBytes(billing->amountBodies.last()),
              R"({"coupon":"SAVE10","orders":[{"quantity":10,"type":"shared_ipv4","country":"DE","period":30,"coupon":"SAVE10"}]})");
    EXPECT_TRUE(store->isCouponApply());
    // Once accepted, the code leaves the field, and the applied state lives in isCouponApply() and
    // the checked amounts.
    EXPECT_EQ(store->couponText(), "");
    EXPECT_EQ(store->couponControllerText(), "");
    EXPECT_FALSE(store->isLoadingBuyProxy());
    EXPECT_EQ(storeSnackBars, QStringList{"success: Купон применён"});
    // 10 units at 150 are 1500, and 10 percent off leaves 1350. Both figures are those of the
    // server's answer.
    EXPECT_EQ(store->amountBeforeCoupon(), dollars(1500));
    EXPECT_EQ(store->totalAmount(), dollars(1350));

    // The checked amounts hold only for the choice they were asked for. With the period changed
    // the total comes from the bands again: 10 units at 100 are 1000.
    store->changePeriod(90);
    EXPECT_FALSE(store->isCouponApply());
    EXPECT_EQ(store->totalAmount(), store->selectedAmount());
    EXPECT_EQ(store->totalAmount(), dollars(1000));
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ARefusedOrFailedCouponLeavesTheFormAsItWas)
{
    open();
    // The request succeeds with 0 percent, so it is the store that turns the answer into a
    // refusal. The code stays in the field.
    store->setCouponControllerText(QStringLiteral("NOPE"));
    finish(store->applyCouponAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    EXPECT_EQ(storeSnackBars, QStringList{"error: Invalid coupon"});
    EXPECT_FALSE(store->isCouponApply());
    EXPECT_EQ(store->couponText(), "NOPE");
    EXPECT_EQ(store->calcAmount(), CalcAmountModel());

    billing->failAmounts = true;
    finish(store->applyCouponAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    EXPECT_EQ(world.snackBars.size(), 1) << "the request handler reports the failure";
    // Still the one message from the refused code: the store adds none of its own when the request
    // itself fails.
    EXPECT_EQ(storeSnackBars.size(), 1);
    EXPECT_FALSE(store->isLoadingBuyProxy());
    EXPECT_EQ(store->couponText(), "NOPE");
}

// ---- Order ---------------------------------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, APurchaseOnTheDesktopRefreshesEverythingAndOpensTheOrders)
{
    open();
    // Loading may already have asked for proxies, so the purchase is measured against this count.
    const qsizetype proxyQueries = world.proxies->proxyQueries.size();
    store->selectQuantity(3);
    // Leaves the quantity of 3 but empties its field and the country. Only the country has to be
    // chosen again before buying, and the field shows 3 again after the purchase.
    store->clearDataOrder();
    store->changeCountry(QStringLiteral("NL"));
    finish(store->buyProxyAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    // The reloads after a purchase may outlast the buying task, so they are settled before being
    // counted.
    settle();

    ASSERT_EQ(billing->orderBodies.size(), 1);
    EXPECT_EQ(shared::toBytes(billing->orderBodies.first()),
              R"({"quantity":3,"type":"shared_ipv4","country":"NL","period":30})");
    EXPECT_FALSE(store->isLoadingBuyProxy());
    EXPECT_EQ(textOf(SubscriptionType::ipv4), "3") << "the form is initialised again";
    EXPECT_EQ(billing->balanceFetches, 1);
    EXPECT_EQ(world.orders->queries.size(), 1);
    ASSERT_GT(world.proxies->proxyQueries.size(), proxyQueries);
    EXPECT_EQ(world.proxies->proxyQueries.last()["status"], "active") << "the list's own filter, not every status";
    EXPECT_EQ(world.proxies->proxyQueries.last()["offset"], 0);
    // The navigation bar has to move together with the route, so both are checked.
    EXPECT_EQ(mainService->indexNavBar(), 2);
    EXPECT_EQ(navigation, QStringList{"go /orders_desktop"});
    EXPECT_TRUE(storeSnackBars.isEmpty()) << "the message waits for the next frame";
    nextFrame();
    EXPECT_EQ(storeSnackBars, QStringList{"success: Proxy purchased!"});
}

// The purchase is said once: a balance that then fails to reload is failed where it is shown, and
// puts no error over "Proxy purchased!" that would invite buying again.
TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ABalanceThatFailsToReloadAfterAPurchaseShowsNoError)
{
    open();
    store->changeCountry(QStringLiteral("NL"));
    // Set after open(), which leaves loading the form alone and makes only the reload after the
    // purchase fail.
    billing->balanceAnswer = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
    world.snackBars.clear();
    finish(store->buyProxyAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
    settle();
    nextFrame();
    ASSERT_EQ(billing->orderBodies.size(), 1);
    EXPECT_EQ(billing->balanceFetches, 1);
    // The failure is kept in the balance status, where the balance is shown, instead of being
    // announced.
    EXPECT_TRUE(balance->balanceStatus().isFailed);
    EXPECT_EQ(storeSnackBars, QStringList{"success: Proxy purchased!"});
    EXPECT_TRUE(world.snackBars.isEmpty()) << world.snackBars.join(u'|').toStdString();
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, APurchaseOnAPhoneClosesTheCheckoutAndExplainsWhereTheProxyIs)
{
    // false selects the phone layout. No country is chosen here, as the default from the first
    // load is enough to buy.
    open(false);
    finish(store->buyProxyAsync(shared::AppLocalizations(shared::LocaleEnum::ru)));
    EXPECT_EQ(navigation,
              (QStringList{"pop", "go /orders",
                           "dialog Прокси куплен! | Что бы использовать прокси выберите его из списка своих прокси."}));
    // On this layout the dialog takes the place of the snack bar and is shown right away, so no
    // callback is left for the next frame.
    EXPECT_TRUE(frames.empty());
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TheCheckedCouponTravelsWithTheOrder)
{
    open();
    store->setCouponControllerText(QStringLiteral("SAVE10"));
    finish(store->applyCouponAsync(shared::AppLocalizations()));
    finish(store->buyProxyAsync(shared::AppLocalizations()));
    ASSERT_EQ(billing->orderBodies.size(), 1);
    EXPECT_EQ(billing->orderBodies.first()["coupon"], "SAVE10");
    // The purchase sets the form up afresh, which drops the coupon but leaves the form complete.
    // That is why the next order can be sent without choosing anything.
    EXPECT_FALSE(store->isCouponApply());

    finish(store->buyProxyAsync(shared::AppLocalizations()));
    EXPECT_FALSE(billing->orderBodies.last().contains("coupon")) << "a coupon applies to one order";
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AFailedOrderKeepsTheFormAndGoesNowhere)
{
    open();
    store->setCouponControllerText(QStringLiteral("SAVE10"));
    finish(store->applyCouponAsync(shared::AppLocalizations()));
    // Removes the message about the accepted coupon, so anything in the list later would come from
    // the failed order.
    storeSnackBars.clear();
    billing->failOrders = true;
    finish(store->buyProxyAsync(shared::AppLocalizations()));
    // The request handler reports the failure once, and the store stays silent.
    EXPECT_EQ(world.snackBars.size(), 1);
    EXPECT_TRUE(storeSnackBars.isEmpty());
    EXPECT_FALSE(store->isLoadingBuyProxy());
    // The coupon remains applied, so repeating the order would still carry it.
    EXPECT_TRUE(store->isCouponApply());
    EXPECT_TRUE(navigation.isEmpty());
    EXPECT_EQ(billing->balanceFetches, 0);
    EXPECT_EQ(mainService->indexNavBar(), 0);
}

// "Buy" decides on the balance it asks for then, never on one shown from earlier nor on an unknown
// one: a balance that cannot be had is said so, never "insufficient", and buys nothing; one had
// buys from the total up and asks for a top-up below it.
TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TheCheckoutAsksForTheBalanceBeforeItDecides)
{
    const auto failedBalance = shared::failure(shared::RemoteException(shared::RemoteExceptionKind::timeout));
    const billing::BalanceModel enough{.balance = dollars(10000)};
    const billing::BalanceModel short_{.balance = Money::fromHundredths(1)};
    const struct {
        const char *name;
        // What the balance service holds before the tap. It must not influence the decision, which
        // is why several cases make it contradict the answer.
        shared::Result<billing::BalanceModel> shownBefore;
        shared::Result<billing::BalanceModel> answer;
        bool buys;
        bool short_;
        const char *snackBar;
    } cases[] = {
        {"known and enough", enough, enough, true, false, nullptr},
        {"shown short, topped up meanwhile", short_, enough, true, false, nullptr},
        {"shown enough, spent meanwhile", enough, short_, false, true, nullptr},
        {"unknown, asked, enough", failedBalance, enough, true, false, nullptr},
        {"unknown, asked, short", failedBalance, short_, false, true, nullptr},
        {"unknown, asked, failed", failedBalance, failedBalance, false, false,
         "error: Could not load the balance. Please try again"},
        {"known, asked, failed", enough, failedBalance, false, false,
         "error: Could not load the balance. Please try again"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh services and a fresh store, so neither a balance nor a form state
        // carries over from the case before.
        open();
        billing->balanceAnswer = c.shownBefore;
        // Puts the earlier balance into the service. The counters and lists are reset only after
        // this, so they record the checkout alone.
        world.finish(balance->fetchBalance());
        billing->balanceFetches = 0;
        billing->balanceAnswer = c.answer;
        billing->orderBodies.clear();
        storeSnackBars.clear();
        world.snackBars.clear();
        store->changeCountry(QStringLiteral("NL"));
        int shortSignals = 0;
        QObject::connect(store.get(), &SubscriptionsStore::balanceShort, [&shortSignals] { ++shortSignals; });
        finish(store->checkoutAsync(shared::AppLocalizations(shared::LocaleEnum::en)));
        settle();
        // A purchase reloads the balance afterwards, so its extra request is taken off and one
        // request before the decision remains in every case.
        EXPECT_EQ(billing->balanceFetches - (c.buys ? 1 : 0), 1)
            << "asked before deciding (a purchase asks once more after it)";
        EXPECT_EQ(billing->orderBodies.size(), c.buys ? 1 : 0);
        EXPECT_EQ(shortSignals, c.short_ ? 1 : 0) << "never \"insufficient\" without a balance";
        if (c.snackBar) {
            EXPECT_TRUE(storeSnackBars.contains(QString::fromUtf8(c.snackBar)))
                << storeSnackBars.join(u'|').toStdString();
        }
        EXPECT_TRUE(world.snackBars.isEmpty()) << "the checkout says it once: " << world.snackBars.join(u'|').toStdString();
        EXPECT_FALSE(store->isLoadingBuyProxy());
        // The store is taken down inside the loop, before the next open() replaces its services
        // and before the counter its connection refers to goes out of scope.
        store->disposeControllers();
        store.reset();
        settle();
    }
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ABalanceEqualToTheTotalBuysAndOneCentLessDoesNot)
{
    open();
    store->changeCountry(QStringLiteral("NL"));
    // Read once before the loop. A purchase keeps the quantity and the period, so the total stays
    // 150 hundredths in every round.
    const Money total = store->totalAmount();
    // Against a total of 150 this tries balances of 150, 149 and 151. The first buys, the second
    // is short and the third buys.
    for (const qint64 offset : {0, -1, 1}) {
        SCOPED_TRACE(offset);
        billing->balanceAnswer = billing::BalanceModel{.balance = Money::fromHundredths(total.hundredths() + offset)};
        world.finish(balance->fetchBalance());
        billing->orderBodies.clear();
        int shortSignals = 0;
        const auto connection =
            QObject::connect(store.get(), &SubscriptionsStore::balanceShort, [&shortSignals] { ++shortSignals; });
        finish(store->checkoutAsync(shared::AppLocalizations()));
        settle();
        // The store lives on into the next round while the counter does not, so the connection has
        // to end here.
        QObject::disconnect(connection);
        EXPECT_EQ(shortSignals, offset < 0 ? 1 : 0);
        EXPECT_EQ(billing->orderBodies.size(), offset < 0 ? 0 : 1);
    }
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ASecondBuyWhileTheFirstRunsSendsNothing)
{
    open();
    billing->orderDelay = 1000ms;
    auto first = store->buyProxyAsync(shared::AppLocalizations());
    // Lets the first order be sent without moving the clock, so its answer is still a second away
    // when the second tap comes.
    settle();
    EXPECT_TRUE(store->isLoadingBuyProxy());
    // Finished first on purpose: the second call ends without waiting for the order that is still
    // running.
    finish(store->buyProxyAsync(shared::AppLocalizations()));
    finish(std::move(first));
    EXPECT_EQ(billing->orderBodies.size(), 1);
}

// The order is placed, but the screen moves to the orders only once the form is set up afresh
// (here it waits for the MTProxy price): "Buy" stays busy through that gap, and a second tap in it
// places no second order.
TEST_F(SubscriptionsStoreOnRecordedNavigationTest, ASecondBuyBeforeTheScreenMovedOnSendsNothing)
{
    // Leaves the MTProxy price unknown after the first load. With a known price the set-up after
    // the purchase would ask nothing, and there would be no gap to tap into.
    billing->failAmounts = true;
    open();
    billing->failAmounts = false;
    // Slows down just the price request that follows the order. The order itself has no delay and
    // is recorded after settling.
    billing->amountDelay = 1000ms;
    auto first = store->buyProxyAsync(shared::AppLocalizations());
    settle();
    ASSERT_EQ(billing->orderBodies.size(), 1);
    ASSERT_TRUE(navigation.isEmpty()) << "the form is still being set up afresh";
    EXPECT_TRUE(store->isLoadingBuyProxy());

    auto second = store->buyProxyAsync(shared::AppLocalizations());
    settle();
    // Brings the awaited MTProxy price, after which the first purchase can finish setting up the
    // form and move on.
    world.clock->advance(1000ms);
    finish(std::move(first));
    finish(std::move(second));
    EXPECT_EQ(billing->orderBodies.size(), 1);
    EXPECT_EQ(navigation, QStringList{"go /orders_desktop"});
    EXPECT_FALSE(store->isLoadingBuyProxy());
}

// ---- Top-up, leaving and disposal ----------------------------------------------------------

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, TheWayToATopUpDependsOnTheLayout)
{
    open();
    // On the desktop the store goes to the operations first and puts the push off to after the
    // frame, so the payment page is opened on top of them and not of the old screen.
    store->openPayment(QStringLiteral("/subsriptions/create_order"));
    EXPECT_EQ(mainService->indexNavBar(), 5);
    EXPECT_EQ(navigation, QStringList{"go /operations"});
    nextFrame();
    EXPECT_EQ(navigation, (QStringList{"go /operations", "push /operations/payment"}));

    // Ends the timers and reactions of the first store before open() replaces the services it
    // points to.
    store->disposeControllers();
    navigation.clear();
    open(false);
    store->openPayment(QStringLiteral("/subsriptions/create_order"));
    // The phone layout opens the payment nested under the page the call came from, in one step and
    // with nothing put off.
    EXPECT_EQ(navigation, QStringList{"pushNested /subsriptions/create_order /balance/payment /subsriptions"});
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, LeavingTheCheckoutClearsCountriesCouponPriceAndFieldsButKeepsTheChoice)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    store->changePeriod(30);
    // Starts the debounce for a new price, so there is a pending request for clearDataOrder() to
    // cancel.
    store->selectQuantity(7);
    store->setCouponControllerText(QStringLiteral("SAVE10"));
    store->clearDataOrder();
    EXPECT_TRUE(store->countryMap().isEmpty());
    EXPECT_EQ(store->couponText(), "");
    EXPECT_FALSE(store->isCouponApply());
    EXPECT_EQ(store->mtProxyAmount(), Money());
    EXPECT_FALSE(store->isLoadingMtProxyAmount());
    for (const QString &text : store->countControllerMap())
        EXPECT_EQ(text, "");
    // Period and quantity survive, so coming back to the form continues with the same choice.
    EXPECT_EQ(store->periodsMap().value(SubscriptionType::mtproxy), 30);
    EXPECT_EQ(quantityOf(SubscriptionType::mtproxy), 7);

    // Well past the 300 ms debounce, so a timer that was still running would have sent its
    // request.
    world.clock->advance(1000ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1) << "the pending price request was cancelled";
}

TEST_F(SubscriptionsStoreOnRecordedNavigationTest, AfterDisposalNoTimerAnswerOrPriceListReachesTheStore)
{
    open();
    store->changeIndexSub(mtproxyIndex);
    store->selectQuantity(2);
    // Disposed while the debounce is running. The second half disposes another store with a
    // request already under way, and the last step changes the price list of the service.
    store->disposeControllers();
    world.clock->advance(1000ms);
    settle();
    EXPECT_EQ(billing->amountBodies.size(), 1) << "the debounce timer was cancelled";

    store.reset();
    open();
    store->changeIndexSub(mtproxyIndex);
    billing->amountDelay = 1000ms;
    store->selectQuantity(2);
    world.clock->advance(300ms);
    settle();
    // The request was sent at 300 ms and cannot be taken back, so the store has to ignore its
    // answer when it comes at 1300.
    store->disposeControllers();
    world.clock->advance(1000ms);
    settle();
    // The loading flag stays up because nothing touches the state any more; a price that was
    // accepted would have lowered it.
    EXPECT_TRUE(store->isLoadingMtProxyAmount()) << "a late answer changes nothing";

    // A list of one type, so a store still following the service would drop from four entries to
    // one.
    GroupeInfoSubModel extra = priceTable().first();
    billing->prices = QList<GroupeInfoSubModel>{extra};
    finish(subscriptions->fetchSubscriptions());
    EXPECT_EQ(store->subscriptionsList().size(), 4) << "the reaction has ended";
}

} // namespace
} // namespace tervane::testing
