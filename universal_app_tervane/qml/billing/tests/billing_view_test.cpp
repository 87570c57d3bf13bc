// The balance, payment and partner programme screens over the program's own stores (its container
// and shells over the fake web API): what they show from the account's data (figures,
// operations, empty, loading and failed states, methods, coupons, copied marks), what their
// controls do (the server's requests, the router's location, the overlays, the store's state),
// what leaving a payment page forgets, on both form factors and in both languages. Any QML
// warning fails the test.
#include "app/design/design_system.h"
#include "app/logic/billing/balance_service.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/shell/billing_hook.h"
#include "testing/program/program_view_test.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/qml_harness/opened_links.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

// References the two modules' plugins so that the linker keeps them in the test program. The
// inline documents below import Tervane.Billing and Tervane.Shell, which a static build could not
// resolve without this.
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_BillingPlugin)

using namespace tervane;
using shared::Json;
using tervane::testing::FakeBillingArea;
using tervane::testing::FakeFault;
using tervane::testing::FakeResponse;
using tervane::testing::FakeWebApi;
using tervane::testing::inside;
using tervane::testing::processPostedEvents;
using tervane::testing::textOf;

namespace {

// An operation, a payment system and its methods as the web API sends them.
Json operation(qint64 id, const char *amount, const char *payDate)
{
    // The amount and the date are passed through as given, so a test can send an empty amount or a
    // date that can't be read and see what the row makes of it.
    return {{"id", id}, {"amount", amount}, {"payment_system", "Card"}, {"pay_date", payDate}};
}

// `count` operations of a dollar each, numbered from 1.
Json operations(int count)
{
    // The ids tell the rows apart across pages: with pages of 100, order 100 is the last row of
    // the first page.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(operation(i + 1, "1.00", "2025-01-01T00:00:00"));
    return list;
}

// Descriptions and icon paths are present but blank. A test that needs one overwrites the key
// afterwards, as the markup test does with the English description.
Json method(qint64 id, const char *nameEn, const char *nameRu)
{
    return {{"id", id},        {"name_en", nameEn}, {"name_ru", nameRu}, {"description_en", ""}, {"description_ru", ""},
            {"icon_path", ""}, {"icon_path_2", ""}};
}

// No id is sent for a system, and serverSystem looks it up by name, so the names used within one
// test must differ.
Json system(const char *name, Json methods)
{
    return {{"name", name}, {"methods", std::move(methods)}};
}

// The account's payment systems in these tests: one with two methods, one with none.
Json cardsAndEmpty()
{
    // The two methods differ in name in both languages, and "CAR" is found in only one of them,
    // which the search test relies on. The empty system is for the checks that nothing is offered
    // without methods.
    return Json::array({system("Cards", Json::array({method(1, "Card", "Карта"), method(2, "Wallet", "Кошелёк")})),
                        system("Empty", Json::array())});
}

// The percentages are zero, so the coupon note is expected to read "0%". The income is sent as
// text, which lets a test choose how many decimals the server writes.
Json partnerInfo(Json referralUrls, const char *totalIncome = "0")
{
    return {{"partner_program_total_income", totalIncome}, {"withdrawals_sum", 0}, {"locked_amount", "0"},
            {"referral_urls", std::move(referralUrls)},    {"reward_percent", 0},  {"coupon_percent", 0}};
}

// Ids count up from 1 in the order of the values, and the screen is expected to keep that order.
Json coupons(std::initializer_list<const char *> values)
{
    Json list = Json::array();
    qint64 id = 1;
    for (const char *value : values)
        list.push_back({{"id", id++}, {"value", value}});
    return list;
}

// A page of the payment flow in a host that can drop it, as a pop does.
constexpr const char *droppableHost = R"(
import QtQuick
import Tervane.Billing
import Tervane.Shell
Item {
    id: host
    property BalanceStore store
    property NavigationService navigation
    property bool shown: true
    property string page
    Loader {
        anchors.fill: parent
        active: host.shown
        sourceComponent: host.page === "methods" ? methods : payment
    }
    Component { id: payment; PaymentScreen { objectName: "page"; store: host.store; navigation: host.navigation } }
    Component { id: methods; PaymentMethodsScreen { objectName: "page"; store: host.store; navigation: host.navigation } }
}
)";

// Opens the signed-in program over a fake server, loads one billing page into the harness with the
// program's own stores, and then reads the result from the item tree, the stores, the router or
// the server's request log. The usual order is server data and held or failing answers first, then
// open(), then form factor and language, then the page. The page is loaded directly, not by the
// router, so a click that navigates changes the router's location and leaves the tested page on
// screen.
class BillingViewTest : public tervane::testing::ProgramViewTest {
protected:
    // The window keeps this size on both form factors; usePhoneLayout switches the layout through
    // the design system and not by width.
    BillingViewTest()
        : ProgramViewTest(QSize(440, 900))
    {
    }

    // Owned by the fixture: openRequestedSheet only makes it a visual child of the harness root,
    // and in Qt Quick a parent item does not own its children.
    std::unique_ptr<QQuickItem> sheet;

    void TearDown() override
    {
        // Things are taken down in the reverse of the order in which they were built. The sheet
        // hangs on an item of the views, and the views read stores that belong to the program, so
        // each has to go before what it leans on.
        sheet.reset();
        closeViews();
        closeWorld();
    }

    // The signed-in desktop program, its server data changed first, with the session's billing
    // data loaded.
    void open(const std::function<void(FakeBillingArea &)> &billingSetUp = {},
              const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        // The callbacks run on the server before the program is signed in, so a held or failing
        // answer added here can already catch the session's first requests. A fatal failure ends
        // open() but does not by itself end the test that called it.
        ASSERT_NO_FATAL_FAILURE(openSignedIn([&](FakeWebApi &server) {
            // Both callbacks are optional, and calling an empty std::function would throw.
            if (billingSetUp)
                billingSetUp(server.state().area<FakeBillingArea>());
            if (serverSetUp)
                serverSetUp(server);
        }));
    }
    // The count must match exactly, so pass what the store holds after the pages loaded so far:
    // for an account with 250 operations, the first page gives 100.
    void waitForOperations(qsizetype count)
    {
        ASSERT_NO_FATAL_FAILURE(waitUntil([&] { return balance()->operations().size() == count; }));
    }

    // The store is asked for on each call and not kept, so tests have no pointer that could date
    // from before open().
    [[nodiscard]] app::BalanceStore *balance() { return qobject_cast<app::BalanceStore *>(stores().balanceStore()); }
    // Built on first use, which starts its first load.
    [[nodiscard]] app::PartnerProgramStore *partner() { return shellScope().lookup<app::PartnerProgramStore>(); }
    // This is the server's live state. A change made after open() reaches the program only with
    // the next request that reads it, so tests trigger a reload or release a held answer
    // afterwards.
    [[nodiscard]] FakeBillingArea &serverBilling() { return api.state().area<FakeBillingArea>(); }
    // The payment systems as the store holds them: the ones a tap on the payment page chooses.
    [[nodiscard]] billing::PaymentModel serverSystem(const char *name)
    {
        // Returns a copy from the list the store has loaded, so wait for that list before calling.
        // A missing name is reported without stopping the test, which then goes on with an empty
        // system.
        for (const auto &found : balance()->paymentMethodsList()) {
            if (found.name == QLatin1String(name))
                return found;
        }
        ADD_FAILURE() << "no payment system " << name;
        return {};
    }
    [[nodiscard]] billing::PaymentMethodModel serverMethod(const char *system, qint64 id)
    {
        // The loop runs over a member of a temporary. Binding the range to that member keeps the
        // whole returned system alive until the loop ends.
        for (const auto &found : serverSystem(system).methods) {
            if (found.id == id)
                return found;
        }
        ADD_FAILURE() << "no method " << id;
        return {};
    }
    // The requests for a later page of operations (the first page asks from offset 0).
    [[nodiscard]] int laterPageRequests() const
    {
        int count = 0;
        // The comparison adds 0 or 1. A request without an offset reads as 0 and so counts as a
        // first page.
        for (const auto &request : api.requestsTo(QStringLiteral("/payments")))
            count += request.query.queryItemValue(QStringLiteral("offset")).toInt() > 0;
        return count;
    }
    // Lets the program's answers in without waiting for any: for checking that nothing was asked.
    void settleNow()
    {
        // The posted events run first, because they can change what the page shows; settling
        // afterwards lets the page take those changes in.
        processPostedEvents();
        harness.settle();
    }

    // Affects a page that is already loaded too, but the texts are only to be read after the
    // harness has settled.
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    // Wraps the pointer as a plain QObject, which QML converts to the declared type of the
    // property that receives it.
    static QVariant object(QObject *value) { return QVariant::fromValue(value); }

    // Builds a one-element document around the type name and hands the properties over at loading,
    // so the page starts with its stores in place. If loading fails, the QML warnings are printed
    // with the failure and null is returned.
    QQuickItem *load(const char *type, QVariantMap properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Billing\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    // The program's store and navigation are inserted last, so they replace entries of the same
    // name in the map passed in.
    QVariantMap withStores(QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("store"), object(balance()));
        extra.insert(QStringLiteral("navigation"), object(&navigation()));
        return extra;
    }
    // The location tells the screen where it stands, so that a page opened from it is nested
    // below: at /operations, "Top up" leads to /operations/payment.
    QQuickItem *loadBalance(const char *location = "/balance")
    {
        return load("BalanceScreen", withStores({{QStringLiteral("location"), QString::fromLatin1(location)}}));
    }
    // Returns the host and not the page. Setting the host's "shown" to false deactivates its
    // Loader, which destroys the page and so runs whatever the page does on leaving. The name
    // "methods" picks the methods page, any other the payment page.
    QQuickItem *loadDroppable(const char *page)
    {
        QQuickItem *root = harness.loadInline(droppableHost, withStores({{QStringLiteral("page"), QString::fromLatin1(page)}}));
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    // The partner screen once its store's first load has ended.
    QQuickItem *loadPartner()
    {
        app::PartnerProgramStore *store = partner();
        EXPECT_NE(store, nullptr);
        if (!store)
            return nullptr;
        // The page shows its figures once the partner balance is known too.
        waitUntil([&] {
            // A request for coupons proves that the load has begun; isLoading alone could also be
            // false because nothing had started yet.
            return requestsTo("GET", "/pp/coupons") > 0 && !store->isLoading() && balance()->isBalanceLoaded();
        });
        return loadPartnerScreen();
    }
    // Loads the screen at once, without waiting, for the tests that look at the loading and failed
    // states.
    QQuickItem *loadPartnerScreen()
    {
        return load("PartnerProgramScreen", {{QStringLiteral("store"), object(partner())},
                                             {QStringLiteral("balanceStore"), object(balance())},
                                             {QStringLiteral("navigation"), object(&navigation())}});
    }

    // Builds the sheet the screen opened on the navigation(), as the overlay layer would.
    QQuickItem *openRequestedSheet()
    {
        sheet = createTopOverlay<QQuickItem>();
        if (!sheet)
            return nullptr;
        // Placed under the harness root so that it is in a scene and can be clicked. Its width is
        // set here because no overlay layer is there to size it.
        sheet->setParentItem(harness.root());
        sheet->setWidth(400);
        harness.settle();
        return sheet.get();
    }

    // An item that is missing and one that is hidden both count as not shown. Visibility in Qt
    // Quick includes the parents, but not whether the item has been scrolled out of view. Tests
    // that need the item to be gone altogether ask the harness for it and compare with null.
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible();
    }
    // The texts of the named items inside each visible item of another name.
    QStringList texts(const char *rowName, const char *textName)
    {
        // Each visible row adds one entry even if its text is empty, so the length of the result
        // is also the number of visible rows.
        QStringList result;
        for (QQuickItem *row : harness.findAll(QString::fromLatin1(rowName))) {
            if (row->isVisible())
                result << textOf(inside(row, textName));
        }
        return result;
    }
    // The snack bar on screen, as "<text>:<seconds>:<type>", or nothing.
    [[nodiscard]] QString snackBar()
    {
        // The type is written as the number of its enum value, so expected strings cast
        // SnackBarType::error in the same way.
        const auto *bar = navigation().snackBars();
        if (!bar->visible())
            return {};
        return QStringLiteral("%1:%2:%3")
            .arg(bar->text())
            .arg(bar->durationInSeconds())
            .arg(static_cast<int>(bar->type()));
    }
};

// ---- Balance and operations ----

TEST_F(BillingViewTest, DesktopBalanceScreenShowsOnlyTheOperations)
{
    // The three operations stand for a plain date, a zoned date with no amount, and a date that
    // can't be read with a negative amount. None of them may drop its row.
    open([](FakeBillingArea &area) {
        area.operations =
            Json::array({operation(7, "10.00", "2025-03-05T14:07:00"), operation(8, "", "2025-03-05T14:07:00+03:00"),
                         operation(9, "-5", "not a date")});
    });
    waitForOperations(3);
    loadBalance();
    EXPECT_FALSE(shown("operationsTitle"));
    EXPECT_EQ(harness.find(QStringLiteral("balanceWidget")), nullptr);
    // The zoned time is shown in UTC, three hours earlier, and the unreadable date leaves only the
    // word before it.
    EXPECT_EQ(texts("operationWidget", "operationDate"),
              (QStringList{QStringLiteral("From 05.03.2025 14:07"), QStringLiteral("From 05.03.2025 11:07"),
                           QStringLiteral("From ")}));
    // The currency mark is put before the server's text as it stands, so an empty amount leaves
    // the mark alone and the minus sign follows the mark.
    EXPECT_EQ(texts("operationWidget", "operationAmount"),
              (QStringList{QStringLiteral("$10.00"), QStringLiteral("$"), QStringLiteral("$-5")}));
    EXPECT_EQ(texts("operationWidget", "operationOrder"),
              (QStringList{QStringLiteral("Order 7"), QStringLiteral("Order 8"), QStringLiteral("Order 9")}));

    setLanguage("ru");
    // The page is not loaded again: its bindings have to pick up the new language by themselves.
    harness.settle();
    EXPECT_EQ(texts("operationWidget", "operationOrder").first(), QStringLiteral("Заказ 7"));
    EXPECT_EQ(texts("operationWidget", "operationDate").first(), QStringLiteral("От 05.03.2025 14:07"));
}

// The counterpart of the desktop test above: the same screen on a phone adds a title and the
// balance card with its button.
TEST_F(BillingViewTest, PhoneBalanceScreenShowsTheCardTitleAndTopUp)
{
    open([](FakeBillingArea &area) { area.operations = Json::array({operation(7, "10.00", "2025-03-05T14:07:00")}); });
    waitForOperations(1);
    usePhoneLayout();
    // The router is moved to the page's own location first, so that the back button at the end has
    // a place to return to.
    router()->go(QStringLiteral("/operations"));
    loadBalance("/operations");
    EXPECT_TRUE(shown("operationsTitle"));
    EXPECT_EQ(textOf(item("operationsTitle")), QStringLiteral("Operations"));

    // The server counts in hundredths and the figure drops needless zeros but keeps one decimal:
    // 9990 becomes "99.9", 10000 becomes "100.0" and 1234 becomes "12.34".
    const struct {
        double hundredths;
        const char *figure;
    } balances[] = {{0, "0.0"}, {10000, "100.0"}, {9990, "99.9"}, {1234, "12.34"}};
    for (const auto &figure : balances) {
        serverBilling().balanceHundredths = figure.hundredths;
        // The new balance sits only on the server until this reload, which is run to its end
        // before the figure is read.
        finish(locator().get<app::BillingHook>()->updateBalance());
        harness.settle();
        EXPECT_EQ(textOf(item("balanceFigure")), QString::fromLatin1(figure.figure));
    }

    // The payment page opens below the location the screen was given, not below a fixed /balance,
    // and the leading button goes back one step.
    harness.click(item("balanceTopUp"));
    EXPECT_EQ(router()->location(), QStringLiteral("/operations/payment"));
    harness.click(item("appBarLeading"));
    EXPECT_EQ(router()->location(), QStringLiteral("/operations"));
}

// While the session's first page is on its way and the store asks for one too, the empty account
// shows its notice, not a spinner.
TEST_F(BillingViewTest, NoOperationsShowsTheNoticeEvenWhileTheFirstPageLoads)
{
    open([](FakeBillingArea &area) { area.operations = Json::array(); },
         [](FakeWebApi &server) {
             // Two held answers of one use each are set up: the first catches the session's own
             // request, the second the request made by loadOperations below.
             server.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1));
             // The store's own ask lands after the session's page and adds nothing to it.
             FakeFault empty = FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1);
             empty.response = FakeResponse::json(Json::array());
             server.addFault(empty);
         });
    // The first request must be held before the store asks for itself, so that each request meets
    // the answer meant for it.
    waitUntil([&] { return api.heldCount() == 1; });
    balance()->loadOperations();
    waitUntil([&] { return api.heldCount() == 2; });
    // Makes sure the page is loaded while a request really runs; otherwise the missing spinner
    // would prove nothing.
    ASSERT_TRUE(balance()->isLoadingPaginationOperations());
    loadBalance();
    EXPECT_TRUE(shown("noOperationsWidget"));
    EXPECT_EQ(harness.find(QStringLiteral("loadMoreSpinner")), nullptr);
    EXPECT_EQ(textOf(item("noOperationsTitle")), QStringLiteral("No operations"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(item("noOperationsTitle")), QStringLiteral("Нет ни одной операции"));

    // The data changes while both requests are held. The session's request brings the new
    // operation once released, while the store's answer was fixed as an empty list, so exactly one
    // operation is expected.
    serverBilling().operations = Json::array({operation(1, "1.00", "2025-01-01T00:00:00")});
    api.releaseHeld();
    waitUntil([&] { return !balance()->isLoadingPaginationOperations() && balance()->operations().size() == 1; });
    EXPECT_FALSE(shown("noOperationsWidget"));
    EXPECT_EQ(visibleAll("operationWidget").size(), 1);
}

// A failed first page is no empty account: the error and its retry show instead of the notice,
// the strip is busy while the retry runs, and the operations show once it brings them.
TEST_F(BillingViewTest, AFailedFirstPageOfOperationsShowsAnErrorWithARetry)
{
    open({}, [](FakeWebApi &server) {
        // The first request fails with a server error, and the second, which is the retry, is held
        // so that the busy state can be looked at.
        server.addFault(FakeFault::status(500).on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1));
        server.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1));
    });
    waitUntil([&] { return balance()->isOperationsLoadFailed(); });
    loadBalance();
    EXPECT_FALSE(shown("noOperationsWidget"));
    ASSERT_TRUE(shown("operationsLoadError"));
    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationTitle")),
              QStringLiteral("Could not load the operations"));
    harness.click(inside(item("operationsLoadError"), "informationAction"));
    waitUntil([&] { return api.heldCount() == 1; });
    // One failed request and one retry.
    EXPECT_EQ(requestsTo("GET", "/payments"), 2);

    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationActionText")), QStringLiteral("Loading…"));
    // A second tap while the retry runs has to be ignored. The wait in settleNow gives a wrong
    // request time to show up before the count is checked again.
    harness.click(inside(item("operationsLoadError"), "informationAction"));
    settleNow();
    EXPECT_EQ(requestsTo("GET", "/payments"), 2) << "no second retry while one runs";
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationTitle")),
              QStringLiteral("Не удалось загрузить операции"));

    // This id is 2 to the power of 53 plus 1, the first whole number that a double can't hold. If
    // it passed through a JavaScript number anywhere on its way to the row, it would end in 992.
    serverBilling().operations = Json::array({operation(9007199254740993, "1.00", "2025-01-01T00:00:00")});
    api.releaseHeld();
    waitUntil([&] { return !balance()->isLoadingPaginationOperations() && !balance()->isOperationsLoadFailed(); });
    EXPECT_FALSE(shown("operationsLoadError"));
    EXPECT_EQ(texts("operationWidget", "operationOrder"), QStringList{QStringLiteral("Заказ 9007199254740993")});
}

// A full first page leaves more to ask for: scrolling to the end asks for the next page, once
// while it loads, and again for the one after once it has landed.
TEST_F(BillingViewTest, ScrollingNearTheEndAsksForTheNextPageUnlessOneIsLoading)
{
    // With pages of 100, an account of 250 gives 100, then 200, then the last 50.
    open([](FakeBillingArea &area) { area.operations = operations(250); });
    waitForOperations(app::BalanceService::operationsPageLimit);
    // No use count is given, so every later request for operations is held until clearFaults.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")));
    loadBalance();
    auto *list = item("operationsList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(laterPageRequests(), 0);

    // Going back to the top first makes sure that the position really changes on a second call.
    // The content height lies beyond the last reachable position, so the list ends up past its end
    // whatever its own height is.
    const auto scrollToEnd = [&] {
        list->setProperty("contentY", 0);
        harness.settle();
        list->setProperty("contentY", list->property("contentHeight").toReal());
        harness.settle();
    };
    scrollToEnd();
    waitUntil([&] { return api.heldCount() == 1; });
    ASSERT_TRUE(balance()->isLoadingPaginationOperations());
    // The page is still held here, so reaching the end again must not ask a second time.
    scrollToEnd();
    settleNow();
    EXPECT_EQ(laterPageRequests(), 1) << "no second ask while a page loads";

    api.releaseHeld();
    waitUntil([&] { return balance()->operations().size() == 200 && !balance()->isLoadingPaginationOperations(); });
    // Once the second page has landed, the end of the list asks again, this time from offset 200.
    scrollToEnd();
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_EQ(laterPageRequests(), 2);
    EXPECT_EQ(api.requestsTo(QStringLiteral("/payments")).last().query.queryItemValue(QStringLiteral("offset")),
              QStringLiteral("200"));
    // The hold is lifted before the waiting request is released, so nothing that follows can be
    // held and the test ends with no request open.
    api.clearFaults();
    api.releaseHeld();
    waitUntil([&] { return !balance()->isLoadingPaginationOperations(); });
}

// The spinner row shows in the same turn as the ask; the place is checked while the page is held
// and after it lands.
TEST_F(BillingViewTest, TheOperationsKeepTheReadersPlaceWhileTheNextPageLoads)
{
    open([](FakeBillingArea &area) { area.operations = operations(250); });
    waitForOperations(app::BalanceService::operationsPageLimit);
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1));
    loadBalance();
    // The helper does the scrolling and checks the reader's place. The three callbacks tell it how
    // many later pages were asked for, confirm that one is still loading, and let the held page
    // land.
    tervane::testing::expectKeepsPlaceWhilePaging(
        harness, item("operationsList"),
        [&] {
            // The store reports loading before its request has reached the server. Reading the
            // count at once could miss an ask already under way, so this waits until the request
            // is held.
            if (balance()->isLoadingPaginationOperations()) {
                EXPECT_TRUE(answered([&] { return api.heldCount() == 1; }));
            }
            return laterPageRequests();
        },
        [&] { EXPECT_TRUE(balance()->isLoadingPaginationOperations()); },
        [&] {
            api.releaseHeld();
            EXPECT_TRUE(answered([&] { return !balance()->isLoadingPaginationOperations(); }));
        });
}

TEST_F(BillingViewTest, ASpinnerRowEndsTheListWhileAPageLoads)
{
    // The first page of 100 leaves 50 more, so the end of the list asks for another page. That
    // page is held, which keeps the spinner row on screen.
    open([](FakeBillingArea &area) { area.operations = operations(150); });
    waitForOperations(app::BalanceService::operationsPageLimit);
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/payments")).count(1));
    loadBalance();
    auto *list = item("operationsList");
    ASSERT_NE(list, nullptr);
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();
    waitUntil([&] { return api.heldCount() == 1; });
    // Down to the end again, with the spinner row in the list now.
    list->setProperty("contentY", list->property("contentHeight").toReal());
    harness.settle();

    const auto spinners = visibleAll("loadMoreSpinner");
    ASSERT_EQ(spinners.size(), 1);
    // The items may be found in another order than they are drawn in, so the lowest row is picked
    // by its position in the scene.
    QQuickItem *lowest = nullptr;
    for (QQuickItem *row : visibleAll("operationWidget")) {
        if (!lowest || row->mapToScene({0, 0}).y() > lowest->mapToScene({0, 0}).y())
            lowest = row;
    }
    ASSERT_NE(lowest, nullptr);
    // Order 100 ends the first page. Finding it lowest shows that the list really was at its end
    // when the spinner's place is compared.
    EXPECT_EQ(textOf(inside(lowest, "operationOrder")), QStringLiteral("Order 100"));
    EXPECT_GT(spinners.first()->mapToScene({0, 0}).y(), lowest->mapToScene({0, 0}).y());
    // The page is let in before the test ends, so that no request is left waiting at teardown.
    api.releaseHeld();
    waitUntil([&] { return !balance()->isLoadingPaginationOperations(); });
}

// The route pages get only their route entry and the shell as scope, not the stores themselves, so
// each one has to find its stores there, as it does in the program.
TEST_F(BillingViewTest, RoutePagesFindTheirStoresInTheShell)
{
    open([](FakeBillingArea &area) {
        area.balanceHundredths = 1250;
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}));
    });
    // The last row matters: BalanceHeaderWidget stays loaded after the loop, and the checks on the
    // figure and "Top up" below are made on it. Add new pages before it.
    const struct {
        const char *page;
        const char *path;
        const char *shows;
    } pages[] = {
        {"BalanceRoutePage", "/create_order/balance", "balanceScreen"},
        {"PaymentRoutePage", "/operations/payment", "paymentScreen"},
        {"PaymentMethodsRoutePage", "/balance/payment/paymentMethods", "paymentMethodsScreen"},
        {"WebPaymentScreen", "/balance/payment/paymentMethods/web_payment", "webPaymentScreen"},
        {"PartnerProgramRoutePage", "/partner_program", "partnerProgramScreen"},
        {"BalanceHeaderWidget", "/balance", "balanceWidget"},
    };
    for (const auto &page : pages) {
        const QUrl url(QStringLiteral("qrc:/Tervane/Billing/%1.qml").arg(QString::fromLatin1(page.page)));
        const QVariant entry = QVariant::fromValue(app::RouteEntry{.path = QString::fromLatin1(page.path)});
        ASSERT_NE(
            harness.load(url, {{QStringLiteral("routeEntry"), entry}, {QStringLiteral("scope"), object(mainShell.get())}}),
            nullptr)
            << page.page << harness.warnings().join(u'\n').toStdString();
        // The page is settled before the lookup, and the name printed on failure tells which row
        // of the table it was.
        harness.settle();
        EXPECT_TRUE(shown(page.shows)) << page.page;
    }

    // The side panel's card: the balance with "Top up", nested under the panel's location.
    EXPECT_EQ(textOf(item("balanceFigure")), QStringLiteral("12.5"));
    // The router is moved to the panel's location, so the button's target can be seen to lie below
    // it. The figure above comes from 1250 hundredths.
    router()->go(QStringLiteral("/balance"));
    harness.click(item("balanceTopUp"));
    EXPECT_EQ(router()->location(), QStringLiteral("/balance/payment"));
}

// A balance that failed to load is no zero: the card says so with a retry and no figure; opened
// after the failure it asks again, and the retry brings the figure.
TEST_F(BillingViewTest, AFailedBalanceShowsNoFigureButTheErrorAndARetry)
{
    open({}, [](FakeWebApi &server) {
        // No use count is given, so every request for the user fails until clearFaults, the page's
        // own one included.
        server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/user")));
    });
    waitUntil([&] { return balance()->isBalanceLoadFailed(); });
    // Counted before the card is loaded, so that the request the card makes on opening can be told
    // from the session's earlier ones.
    const qsizetype asked = requestsTo("GET", "/user");
    load("BalanceWidget", {{QStringLiteral("store"), object(balance())}});
    // Both conditions are needed: the failed state is already set from the first attempt, so only
    // a new request followed by a failure proves that the second attempt has ended.
    waitUntil([&] { return requestsTo("GET", "/user") > asked && balance()->isBalanceLoadFailed(); });
    EXPECT_FALSE(shown("balanceFigure")) << "no figure stands for the unknown balance";
    ASSERT_TRUE(shown("balanceUnknown"));
    EXPECT_EQ(textOf(inside(item("balanceUnknown"), "unknownFigureMessage")),
              QStringLiteral("Could not load the balance"));
    // The message follows a change of language while the failed state stands.
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(inside(item("balanceUnknown"), "unknownFigureMessage")),
              QStringLiteral("Не удалось загрузить баланс"));

    // The server recovers first; then the retry button, and not a reload of the page, has to bring
    // the balance.
    api.clearFaults();
    harness.click(inside(item("balanceUnknown"), "unknownFigureRetry"));
    waitUntil([&] { return balance()->isBalanceLoaded(); });
    EXPECT_FALSE(shown("balanceUnknown"));
    EXPECT_EQ(textOf(item("balanceFigure")), QStringLiteral("1250.5"));
}

// Payment systems that failed to load leave no empty list under the heading: the error and its
// retry stand there, the page opened after the failure asks again, and the retry brings them.
TEST_F(BillingViewTest, FailedPaymentSystemsShowTheErrorWithARetryNotAnEmptyList)
{
    // The server does have systems to offer, so the missing rows come from the failed request and
    // not from an empty account.
    open([](FakeBillingArea &area) { area.paymentMethods = cardsAndEmpty(); },
         [](FakeWebApi &server) {
             server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/payment-methods")));
         });
    waitUntil([&] { return balance()->isPaymentMethodsLoadFailed(); });
    const qsizetype asked = requestsTo("GET", "/payment-methods");
    router()->go(QStringLiteral("/balance/payment"));
    load("PaymentScreen", withStores());
    // As with the balance, a rise in the request count separates the page's own attempt from the
    // session's, which had already left the failed state set.
    waitUntil([&] { return requestsTo("GET", "/payment-methods") > asked && balance()->isPaymentMethodsLoadFailed(); });
    EXPECT_TRUE(visibleAll("paymentSystemWidget").isEmpty());
    ASSERT_TRUE(shown("paymentSystemsLoadError"));
    EXPECT_EQ(textOf(inside(item("paymentSystemsLoadError"), "informationTitle")),
              QStringLiteral("Could not load the payment systems"));

    api.clearFaults();
    // The same page has to replace its error with the two systems, without being opened anew.
    harness.click(inside(item("paymentSystemsLoadError"), "informationAction"));
    waitUntil([&] { return balance()->isPaymentMethodsLoaded(); });
    EXPECT_FALSE(shown("paymentSystemsLoadError"));
    EXPECT_EQ(texts("paymentSystemWidget", "paymentSystemName"),
              (QStringList{QStringLiteral("Cards"), QStringLiteral("Empty")}));
}

// A method's description from the server is text: markup in it shows as it stands.
TEST_F(BillingViewTest, MarkupInAMethodsDescriptionShowsAsText)
{
    // The description holds both a formatting tag and a link, so rich text of either kind would
    // change what is shown.
    open([](FakeBillingArea &area) {
        Json card = method(1, "Card", "Карта");
        card["description_en"] = "<b>x</b> <a href=\"https://evil.test\">pay here</a>";
        area.paymentMethods = Json::array({system("Cards", Json::array({card}))});
    });
    waitUntil([&] { return balance()->isPaymentMethodsLoaded(); });
    // The methods page lists the methods of the system chosen in the store, so the choice is made
    // here in place of a tap on the payment page.
    balance()->changePaymentSystem(serverSystem("Cards"));
    QQuickItem *root = loadDroppable("methods");
    ASSERT_NE(root, nullptr);
    QQuickItem *info = item("paymentMethodInfo");
    ASSERT_NE(info, nullptr);
    harness.click(info);
    // A tooltip is a popup and not an item of the visual tree, so it is found as an object below
    // the icon and its label is reached through contentItem.
    auto *tip = info->findChild<QObject *>(QStringLiteral("paymentMethodTooltip"));
    ASSERT_NE(tip, nullptr);
    auto *label = tip->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(),
              QStringLiteral("<b>x</b> <a href=\"https://evil.test\">pay here</a>"));
    // The format has to be set explicitly: by default a Qt Quick text guesses from its content
    // whether it is rich text.
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(label->property("hoveredLink").toString(), QString());
}

// ---- Payment ----

TEST_F(BillingViewTest, ASystemOpensItsMethodsOnlyOnceAnAmountIsTyped)
{
    open([](FakeBillingArea &area) {
        area.paymentMethods =
            Json::array({system("Cards", Json::array({method(1, "Card", "Карта")})), system("Empty", Json::array())});
    });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    router()->go(QStringLiteral("/balance/payment"));
    QQuickItem *root = load("PaymentScreen", withStores({{QStringLiteral("location"), QStringLiteral("/balance/payment")}}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(texts("paymentSystemWidget", "paymentSystemName"), (QStringList{QStringLiteral("Cards"), QStringLiteral("Empty")}));

    // Without an amount the tap gives an error for three seconds, chooses no system and opens no
    // page. All three are checked, since any of them could happen without the others.
    harness.click(visibleAll("paymentSystemWidget").first());
    EXPECT_EQ(snackBar(),
              QStringLiteral("Enter the top-up amount:3:%1").arg(static_cast<int>(app::SnackBarType::error)));
    EXPECT_EQ(balance()->paymentSystem().name, QString());
    EXPECT_EQ(router()->location(), QStringLiteral("/balance/payment"));

    typeIntoInput("amountField", QStringLiteral("12.5"));
    EXPECT_EQ(balance()->amountControllerText(), QStringLiteral("12.5"));
    // The same tap as before, now with an amount in the field, both chooses the system and opens
    // the methods page below the current location.
    harness.click(visibleAll("paymentSystemWidget").first());
    EXPECT_EQ(balance()->paymentSystem().name, QStringLiteral("Cards"));
    EXPECT_EQ(router()->location(), QStringLiteral("/balance/payment/paymentMethods"));
}

TEST_F(BillingViewTest, TheAmountFieldDropsEverythingFromTheFirstStrayCharacter)
{
    open();
    loadDroppable("payment");
    // A paste reaches the filter as one piece, so everything after the first stray character is
    // lost, the digits behind it too.
    const struct {
        const char *pasted;
        const char *kept;
    } pastes[] = {{"12.5.3", "12.5"}, {"abc12", ""}, {"12abc", "12"}, {"1,50", "1,50"}, {".5", ".5"}};
    for (const auto &paste : pastes) {
        // The field is emptied and settled before each case; otherwise the paste would land next
        // to what the last one left.
        balance()->setAmountControllerText(QString());
        harness.settle();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(paste.pasted));
        QQuickItem *input = item("amountField")->property("inputItem").value<QQuickItem *>();
        ASSERT_NE(input, nullptr);
        // The key press goes to whatever has the focus, so the field's inner input has to be given
        // it before the paste.
        input->forceActiveFocus();
        harness.keyClick(Qt::Key_V, Qt::ControlModifier);
        harness.settle();
        EXPECT_EQ(balance()->amountControllerText(), QString::fromLatin1(paste.kept)) << paste.pasted;
    }
    // Key by key, a second separator is dropped when typed and the digits after it still count.
    balance()->setAmountControllerText(QString());
    harness.settle();
    // Typed one key at a time, "12.5." is cut back to "12.5" before the 3 arrives, and the 3 is
    // then added to that. The result is "12.53", where the same text pasted gives "12.5".
    typeIntoInput("amountField", QStringLiteral("12.5.3"));
    EXPECT_EQ(balance()->amountControllerText(), QStringLiteral("12.53"));
}

// One store and one page, shown in two ways: on the desktop the names of the methods open in a
// sheet from an icon, on the phone they stand in the row itself.
TEST_F(BillingViewTest, DesktopInfoIconShowsTheMethodsAndPhoneRowsShowThemInline)
{
    open([](FakeBillingArea &area) {
        area.paymentMethods =
            Json::array({system("Cards", Json::array({method(1, "Card", "Карта"), method(2, "", "СБП")})),
                         system("Empty", Json::array())});
    });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    router()->go(QStringLiteral("/balance/payment"));
    load("PaymentScreen", withStores());
    const auto infos = harness.findAll(QStringLiteral("paymentSystemInfo"));
    // Both rows have an icon item, but the one of the system without methods is hidden, so the
    // items are counted whether visible or not.
    ASSERT_EQ(infos.size(), 2);
    EXPECT_TRUE(infos[0]->isVisible());
    EXPECT_FALSE(infos[1]->isVisible());
    harness.click(infos[0]);
    EXPECT_EQ(navigation().overlays()->count(), 1);
    // The second method has no English name, so its Russian one stands in for it in the English
    // summary.
    EXPECT_EQ(topOverlayProperties().value(QStringLiteral("text")).toString(), QStringLiteral("Card, СБП"));
    // The tap went to the icon only.
    EXPECT_EQ(balance()->paymentSystem().name, QString());
    EXPECT_EQ(router()->location(), QStringLiteral("/balance/payment"));

    // The sheet: the summary and "Cancel", which closes it and nothing else.
    QQuickItem *sheetItem = openRequestedSheet();
    ASSERT_NE(sheetItem, nullptr);
    EXPECT_EQ(textOf(inside(sheetItem, "paymentDescriptionText")), QStringLiteral("Card, СБП"));
    // Cancelling takes the overlay off the navigation's stack, and the router must not move with
    // it.
    harness.click(inside(sheetItem, "actionMenuCancel"));
    EXPECT_EQ(navigation().overlays()->count(), 0);
    EXPECT_EQ(router()->location(), QStringLiteral("/balance/payment"));
    // The sheet hangs on an item of the page now loaded, so it is dropped before another page is
    // loaded.
    sheet.reset();

    usePhoneLayout();
    setLanguage("ru");
    load("PaymentScreen", withStores());
    EXPECT_EQ(texts("paymentSystemWidget", "paymentSystemSummary"), (QStringList{QStringLiteral("Карта, СБП"), QString()}));
    // The system without methods has an empty summary, and its line must be hidden and not leave a
    // gap in the row.
    EXPECT_FALSE(visibleAll("paymentSystemSummary").size() > 1);
}

// The amount lives in the store, which outlasts the page, so the page itself has to clear it on
// leaving or it would greet the user at the next visit.
TEST_F(BillingViewTest, LeavingThePaymentPageClearsTheAmount)
{
    open();
    balance()->setAmountControllerText(QStringLiteral("15"));
    QQuickItem *host = loadDroppable("payment");
    ASSERT_NE(host, nullptr);
    // Destroys the page as a pop would; the host and the store stay.
    host->setProperty("shown", false);
    harness.settle();
    EXPECT_EQ(balance()->amountControllerText(), QString());
}

// With no amount the store refuses in the page's language; with one the payment is asked for
// once, whatever the taps while it runs, and its page opens in the browser.
TEST_F(BillingViewTest, PayAppearsOnceAMethodIsChosenAndStartsThePayment)
{
    open([](FakeBillingArea &area) { area.paymentMethods = cardsAndEmpty(); });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    // Collects the https links that the program opens, so the payment address can be checked and
    // no real browser is needed.
    tervane::testing::OpenedLinks browser(QStringLiteral("https"));
    balance()->changePaymentSystem(serverSystem("Cards"));
    load("PaymentMethodsScreen", withStores());
    // Until a method is chosen, the button does not exist at all; it is not just hidden or
    // disabled.
    EXPECT_EQ(harness.find(QStringLiteral("payButton")), nullptr);
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), (QStringList{QStringLiteral("Card"), QStringLiteral("Wallet")}));

    // Each change of the store may rebuild the rows: find them afresh.
    const auto rows = [&] { return visibleAll("paymentMethosWidget"); };
    ASSERT_EQ(rows().size(), 2);
    harness.click(rows()[1]);
    // The second tap on the same row must leave it chosen and not switch it off again.
    harness.click(rows()[1]);
    EXPECT_EQ(balance()->paymentMethod().id, 2);
    EXPECT_TRUE(rows()[1]->property("selected").toBool());
    EXPECT_FALSE(rows()[0]->property("selected").toBool());

    ASSERT_TRUE(shown("payButton"));
    EXPECT_EQ(textOf(item("payButton")), QStringLiteral("Pay"));
    // A method is chosen but the amount is still empty, so the store has to refuse with a message
    // and send nothing to the server.
    harness.click(item("payButton"));
    settleNow();
    EXPECT_EQ(snackBar(), QStringLiteral("Enter an amount above zero with at most two decimals:3:%1")
                              .arg(static_cast<int>(app::SnackBarType::error)));
    EXPECT_EQ(requestsTo("POST", "/payment"), 0);

    balance()->setAmountControllerText(QStringLiteral("12.5"));
    // The payment is held at the server so that the second tap falls while it runs.
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/payment")).count(1));
    harness.click(item("payButton"));
    waitUntil([&] { return api.heldCount() == 1; });
    EXPECT_TRUE(item("payButton")->property("showsSpinner").toBool());
    harness.click(item("payButton"));
    settleNow();
    // The button showed its spinner during the second tap, and that tap must not have started
    // another payment.
    EXPECT_EQ(requestsTo("POST", "/payment"), 1);

    api.releaseHeld();
    waitUntil([&] { return !browser.opened.isEmpty(); });
    EXPECT_EQ(browser.opened, QStringList{QStringLiteral("https://pay.tervane.test/checkout?payment=1")});
    ASSERT_EQ(serverBilling().payments.size(), 1);
    // The server is asked in hundredths: 12.5 becomes 1250. The method travels as its id.
    EXPECT_EQ(serverBilling().payments.first().value("amount", 0.0), 1250.0);
    EXPECT_EQ(serverBilling().payments.first().value("payment_method", 0), 2);
}

// The store keeps both the text in the search field and the text it searches by, and the two have
// to follow each other when typing as well as when clearing.
TEST_F(BillingViewTest, SearchingNarrowsTheMethodsAndClearingShowsThemAll)
{
    open([](FakeBillingArea &area) { area.paymentMethods = cardsAndEmpty(); });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    balance()->changePaymentSystem(serverSystem("Cards"));
    load("PaymentMethodsScreen", withStores());
    // Typed in upper case on purpose of the check: "CAR" has to find "Card", so case must not
    // count.
    typeIntoInput("paymentMethodSearch", QStringLiteral("CAR"));
    EXPECT_EQ(balance()->findPaymentSystemControllerText(), QStringLiteral("CAR"));
    EXPECT_EQ(balance()->fintpaymentSystemController(), QStringLiteral("CAR"));
    ASSERT_EQ(balance()->findPaymentSystemList().size(), 1);
    EXPECT_EQ(balance()->findPaymentSystemList().first().id, 1);
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), QStringList{QStringLiteral("Card")});

    // A search that finds nothing empties the list; it does not fall back to showing every method.
    typeIntoInput("paymentMethodSearch", QStringLiteral("zzz"));
    EXPECT_TRUE(visibleAll("paymentMethosWidget").isEmpty());

    QQuickItem *field = item("paymentMethodSearch");
    ASSERT_NE(field, nullptr);
    // Emits the signal that the field's clear button sends, which saves finding and clicking the
    // button inside the field.
    QMetaObject::invokeMethod(field, "suffixTapped");
    harness.settle();
    EXPECT_EQ(balance()->findPaymentSystemControllerText(), QString());
    EXPECT_EQ(balance()->fintpaymentSystemController(), QString());
    EXPECT_EQ(visibleAll("paymentMethosWidget").size(), 2);
}

TEST_F(BillingViewTest, ASystemWithoutMethodsNeverOffersPay)
{
    open([](FakeBillingArea &area) { area.paymentMethods = cardsAndEmpty(); });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    // With an empty list no method can be chosen, and without a chosen method the button is never
    // built.
    balance()->changePaymentSystem(serverSystem("Empty"));
    load("PaymentMethodsScreen", withStores());
    EXPECT_TRUE(visibleAll("paymentMethosWidget").isEmpty());
    EXPECT_EQ(harness.find(QStringLiteral("payButton")), nullptr);
}

TEST_F(BillingViewTest, LeavingTheMethodsPageForgetsTheMethodAndSearchButKeepsTheAmount)
{
    open([](FakeBillingArea &area) { area.paymentMethods = cardsAndEmpty(); });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 2; });
    // Everything the page might forget is set beforehand: the method, both search texts and the
    // amount. What is left afterwards is therefore the page's doing.
    balance()->setAmountControllerText(QStringLiteral("20"));
    balance()->changePaymentSystem(serverSystem("Cards"));
    balance()->changePaymentMethod(serverMethod("Cards", 1));
    balance()->setFindPaymentSystemControllerText(QStringLiteral("ca"));
    balance()->setFindPaymentSystemText(QStringLiteral("ca"));
    QQuickItem *host = loadDroppable("methods");
    ASSERT_NE(host, nullptr);
    host->setProperty("shown", false);
    harness.settle();
    // An id of 0 means that no method is chosen.
    EXPECT_EQ(balance()->paymentMethod().id, 0);
    EXPECT_EQ(balance()->findPaymentSystemControllerText(), QString());
    EXPECT_EQ(balance()->fintpaymentSystemController(), QString());
    // The amount has to survive, since one step back lies the payment page on which it was typed.
    // Only leaving that page clears it, as an earlier test checks.
    EXPECT_EQ(balance()->amountControllerText(), QStringLiteral("20"));
}

// The figure is the amount as typed; "Pay" asks for that amount, and the page's language reaches
// the store: a payment link the program will not open is refused in Russian.
TEST_F(BillingViewTest, PhoneMethodsPageShowsTheAmountAboutToBePaid)
{
    open(
        [](FakeBillingArea &area) {
            area.paymentMethods = Json::array({system("Cards", Json::array({method(1, "Card", "Карта")}))});
        },
        [](FakeWebApi &server) {
            // The server accepts the payment but answers with an address that is not a web page,
            // which the program must refuse to open.
            server.addFault(FakeFault::answer(FakeResponse::json({{"redirect", {{"url", "file:///etc/passwd"}}}}))
                                .on(QStringLiteral("POST"), QStringLiteral("/payment")));
        });
    waitUntil([&] { return balance()->paymentMethodsList().size() == 1; });
    usePhoneLayout();
    setLanguage("ru");
    // The text has spaces around it and a comma as separator. The page shows it trimmed as "10,5",
    // and the server is sent 1050 hundredths.
    balance()->setAmountControllerText(QStringLiteral(" 10,5 "));
    balance()->changePaymentSystem(serverSystem("Cards"));
    balance()->changePaymentMethod(serverMethod("Cards", 1));
    // Listens for the very kind of link the server sends, so the empty list at the end shows that
    // it was not opened.
    tervane::testing::OpenedLinks browser(QStringLiteral("file"));
    load("PaymentMethodsScreen", withStores());
    EXPECT_EQ(textOf(item("balanceFigure")), QStringLiteral("10,5"));
    EXPECT_EQ(textOf(item("chosenSystemName")), QStringLiteral("Cards"));
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), QStringList{QStringLiteral("Карта")});
    EXPECT_EQ(textOf(item("payButton")), QStringLiteral("Оплатить"));
    harness.click(item("payButton"));
    // The message is the last thing to happen, so waiting for it means that the request and the
    // refusal are both over.
    waitUntil([&] { return !snackBar().isEmpty(); });
    ASSERT_EQ(requestsTo("POST", "/payment"), 1);
    EXPECT_EQ(api.requestsTo(QStringLiteral("/payment")).first().json().value("amount", 0.0), 1050.0);
    EXPECT_EQ(snackBar(),
              QStringLiteral("Не удалось открыть ссылку:3:%1").arg(static_cast<int>(app::SnackBarType::error)));
    EXPECT_TRUE(browser.opened.isEmpty());
}

// ---- Partner programme ----

// The first load with no links yet shows only a spinner; a reload with links present keeps the
// content.
TEST_F(BillingViewTest, TheFirstLoadShowsOnlyASpinner)
{
    // The account has no links, and only the coupons are held, so the programme's figures arrive
    // while the store still counts as loading.
    open([](FakeBillingArea &area) { area.partnerInfo = partnerInfo(Json::array()); },
         [](FakeWebApi &server) {
             server.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/pp/coupons")).count(1));
         });
    // This first use builds the store and starts its load; the screen is loaded only later, in the
    // middle of it.
    ASSERT_NE(partner(), nullptr);
    waitUntil([&] { return api.heldCount() == 1 && requestsTo("GET", "/pp/info") == 1; });
    ASSERT_TRUE(partner()->isLoading());
    loadPartnerScreen();
    EXPECT_TRUE(shown("partnerProgramSpinner"));
    EXPECT_EQ(harness.find(QStringLiteral("couponNote")), nullptr);
    api.releaseHeld();
    waitUntil([&] { return !partner()->isLoading(); });

    serverBilling().partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}));
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/pp/coupons")).count(1));
    // Started without waiting for its end, because the held coupons keep the load open until
    // releaseHeld.
    shared::spawn(partner()->fetch());
    // The links are in the store before the load is over. That is the state to check: content is
    // there, so it stays and no spinner takes its place.
    waitUntil([&] { return api.heldCount() == 1 && !partner()->info().referralUrls.isEmpty(); });
    ASSERT_TRUE(partner()->isLoading());
    EXPECT_FALSE(shown("partnerProgramSpinner"));
    EXPECT_TRUE(shown("couponNote"));
    api.releaseHeld();
    waitUntil([&] { return !partner()->isLoading(); });
}

// A failed partner programme load shows no "0 %" and no empty page: the error with a retry, which
// brings the figures; the page opened after a failure asks again.
TEST_F(BillingViewTest, AFailedPartnerProgrammeShowsTheErrorWithARetryAndNoFigures)
{
    open(
        [](FakeBillingArea &area) {
            area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}), "7.5");
        },
        [](FakeWebApi &server) {
            // Every request for the programme fails until clearFaults, both the one made when the
            // store is built and the one made when the page opens.
            server.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/pp/info")));
        });
    ASSERT_NE(partner(), nullptr);
    waitUntil([&] { return partner()->isLoadFailed() && !partner()->isLoading(); });
    const qsizetype asked = requestsTo("GET", "/pp/info");
    loadPartnerScreen();
    // The failed state is already set from the first load, so the page's own attempt is recognised
    // by the higher request count.
    waitUntil([&] { return requestsTo("GET", "/pp/info") > asked && !partner()->isLoading(); });
    ASSERT_TRUE(shown("partnerProgramLoadError"));
    // The notes and figures must be missing from the tree, since a zero in them would look like
    // real data.
    EXPECT_EQ(harness.find(QStringLiteral("couponNote")), nullptr) << "no 0 % for an unknown programme";
    EXPECT_EQ(harness.find(QStringLiteral("partnerBalanceFigure")), nullptr);
    EXPECT_FALSE(shown("partnerProgramSpinner"));

    // The data was on the server all along, so once it answers again a single tap on the retry has
    // to bring the notes and the link.
    api.clearFaults();
    harness.click(inside(item("partnerProgramLoadError"), "informationAction"));
    waitUntil([&] { return partner()->isLoaded(); });
    EXPECT_FALSE(shown("partnerProgramLoadError"));
    EXPECT_TRUE(shown("couponNote"));
    EXPECT_EQ(texts("referralLink", "partnerFieldText"), QStringList{QStringLiteral("https://tervane.com/?ref=a")});
}

TEST_F(BillingViewTest, LinksOnTheControlPanelAreHiddenAndFiguresHaveTwoDecimals)
{
    open([](FakeBillingArea &area) {
        // The link in the middle is on the control panel and has to go, while the blog on another
        // subdomain of the same site stays.
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a", "https://panel.tervane.com/?ref=a",
                                                    "https://blog.tervane.com/?ref=a"}),
                                       "7.50");
        area.partnerBalance = 12.3;
    });
    loadPartner();
    EXPECT_EQ(texts("referralLink", "partnerFieldText"),
              (QStringList{QStringLiteral("https://tervane.com/?ref=a"), QStringLiteral("https://blog.tervane.com/?ref=a")}));
    // A balance of 12.3 is filled up to two decimals, and the income sent as "7.50" keeps its last
    // zero.
    EXPECT_EQ(textOf(item("partnerBalanceFigure")), QStringLiteral("12.30"));
    EXPECT_EQ(textOf(item("partnerIncomeText")), QStringLiteral("Partner income 7.50 $"));
    EXPECT_EQ(textOf(item("couponNote")),
              QStringLiteral("A new user who uses your coupon will receive a 0% discount and become your referral."));

    // The second shown link is the third one sent. Copying it checks that the hidden link does not
    // shift the rows against their values.
    harness.click(inside(visibleAll("referralLink").last(), "partnerFieldCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://blog.tervane.com/?ref=a"));
    EXPECT_EQ(partner()->copiedValue(), QStringLiteral("https://blog.tervane.com/?ref=a"));
}

// On the phone the currency mark follows the balance figure, and a known balance of zero is
// written out as a figure, unlike a balance that failed to load.
TEST_F(BillingViewTest, PhoneIncomeCardInRussian)
{
    open([](FakeBillingArea &area) {
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}));
        area.partnerBalance = 0;
    });
    usePhoneLayout();
    setLanguage("ru");
    // The programme is pushed on top of the settings, so the back button has a page below to
    // return to.
    router()->go(QStringLiteral("/settings"));
    router()->push(QStringLiteral("/partner_program"));
    loadPartner();
    EXPECT_EQ(textOf(item("partnerBalanceFigure")), QStringLiteral("0.00 $"));
    EXPECT_EQ(textOf(item("partnerIncomeText")), QStringLiteral("Доход партнеров 0.00 $"));
    harness.click(item("appBarLeading"));
    EXPECT_EQ(router()->location(), QStringLiteral("/settings"));
}

// An account that may create a coupon but has none sees one blank row with a plus, and that row
// must not create two coupons when tapped twice.
TEST_F(BillingViewTest, TheFirstCouponIsCreatedFromAnEmptyRowOnce)
{
    open([](FakeBillingArea &area) {
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}));
        area.partnerCoupons = Json::array();
        area.canCreateCoupon = true;
    });
    loadPartner();
    const auto rows = visibleAll("couponField");
    ASSERT_EQ(rows.size(), 1);
    // The placeholder has no text and nothing to copy, so its copy button is hidden.
    EXPECT_EQ(textOf(inside(rows[0], "partnerFieldText")), QString());
    EXPECT_FALSE(inside(rows[0], "partnerFieldCopy")->isVisible());
    // Looks the button up anew on each call, because the rows are rebuilt when the store changes
    // and an item kept from before could be gone.
    const auto plus = [&] { return inside(visibleAll("couponField").first(), "partnerFieldCreate"); };
    ASSERT_TRUE(plus()->isVisible());
    // The creation is held so that the second tap meets a store that is still busy.
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/pp/coupon")).count(1));
    harness.click(plus());
    waitUntil([&] { return api.heldCount() == 1; });
    // The store is creating now; the rebuilt row's "+" is inert.
    harness.click(plus());
    settleNow();
    EXPECT_EQ(requestsTo("POST", "/pp/coupon"), 1);
    api.releaseHeld();
    // The new coupon is read back from the store, so both the end of the creation and the filled
    // list are awaited before the row is checked.
    waitUntil([&] { return !partner()->isCreatingCoupon() && !partner()->coupons().isEmpty(); });
    EXPECT_EQ(texts("couponField", "partnerFieldText").first(), QStringLiteral("PARTNER10"));
}

TEST_F(BillingViewTest, PlusStandsOnTheLastCouponOnlyWhileCreationIsAllowed)
{
    open([](FakeBillingArea &area) {
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=a"}));
        area.partnerCoupons = coupons({"AAA", "BBB"});
        area.canCreateCoupon = true;
    });
    loadPartner();
    // Gives one truth per visible row, so the place of the plus is checked together with the
    // number of rows.
    const auto plusShown = [&] {
        QList<bool> result;
        for (QQuickItem *row : visibleAll("couponField"))
            result << inside(row, "partnerFieldCreate")->isVisible();
        return result;
    };
    EXPECT_EQ(plusShown(), (QList<bool>{false, true}));
    // The store does not know of the change until the fetch below, which is run to its end before
    // the rows are read.
    serverBilling().canCreateCoupon = false;
    finish(partner()->fetch());
    harness.settle();
    EXPECT_EQ(plusShown(), (QList<bool>{false, false}));

    // With neither coupons nor the right to create one, even the blank row is gone.
    serverBilling().partnerCoupons = Json::array();
    finish(partner()->fetch());
    harness.settle();
    EXPECT_TRUE(visibleAll("couponField").isEmpty());
}

// The mark follows the last copy and clears two seconds after it, on the program's clock.
TEST_F(BillingViewTest, OnlyTheCopiedValueShowsDataCopied)
{
    open([](FakeBillingArea &area) {
        // The link contains the text of the first coupon, so a mark set by a partial match would
        // show on the link as well.
        area.partnerInfo = partnerInfo(Json::array({"https://tervane.com/?ref=AAA"}));
        area.partnerCoupons = coupons({"AAA", "BBB"});
    });
    loadPartner();
    harness.click(inside(visibleAll("couponField").first(), "partnerFieldCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("AAA"));
    EXPECT_EQ(partner()->copiedValue(), QStringLiteral("AAA"));

    // A second copy moves the mark: the first row has to show its coupon again while the second
    // shows the notice. The clipboard holds the coupon itself and not the notice.
    harness.click(inside(visibleAll("couponField").last(), "partnerFieldCopy"));
    harness.settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("BBB"));
    EXPECT_EQ(texts("couponField", "partnerFieldText"), (QStringList{QStringLiteral("AAA"), QStringLiteral("Data copied")}));
    EXPECT_EQ(texts("referralLink", "partnerFieldText"), QStringList{QStringLiteral("https://tervane.com/?ref=AAA")});

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(texts("couponField", "partnerFieldText").last(), QStringLiteral("Данные скопированы"));
    // Moves the program's clock forward until the mark is gone, so the test does not wait in real
    // time. Both rows then show their coupons again.
    waitOnClockUntil([&] { return partner()->copiedValue().isEmpty(); });
    EXPECT_EQ(texts("couponField", "partnerFieldText"), (QStringList{QStringLiteral("AAA"), QStringLiteral("BBB")}));
}

} // namespace
