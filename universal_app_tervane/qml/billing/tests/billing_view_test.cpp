// The balance, payment and partner programme screens over fake stores: what they show from the
// state (figures, operations, empty and loading states, methods, coupons, copied marks), what
// their controls call, what leaving a payment page forgets, on both form factors and in both
// languages. Any QML warning fails the test.
#include "app/design/design_system.h"
#include "app/shell/shell_scope.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/navigation/navigation_service.h"
#include "feature_billing/domain/entities/money.h"
#include "testing/fake_stores/fake_billing_stores.h"
#include "testing/qml_harness/paged_list_place.h"
#include "testing/qml_harness/qml_harness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_BillingPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using billing::Money;
using billing::OperationModel;
using billing::PaymentMethodModel;
using billing::PaymentModel;
using tervane::testing::FakeBalanceStore;
using tervane::testing::FakeNavigation;
using tervane::testing::FakePartnerProgramStore;

namespace {

OperationModel operation(qint64 id, const char *amount, const char *payDate)
{
    OperationModel result;
    result.id = id;
    result.amount = QString::fromUtf8(amount);
    result.payDate = QString::fromUtf8(payDate);
    return result;
}

PaymentMethodModel method(qint64 id, const char *nameEn, const char *nameRu)
{
    PaymentMethodModel result;
    result.id = id;
    result.nameEn = QString::fromUtf8(nameEn);
    result.nameRu = QString::fromUtf8(nameRu);
    return result;
}

PaymentModel system(const char *name, QList<PaymentMethodModel> methods)
{
    PaymentModel result;
    result.name = QString::fromUtf8(name);
    result.methods = std::move(methods);
    return result;
}

// A page of the payment flow in a host that can drop it, as a pop does.
constexpr const char *droppableHost = R"(
import QtQuick
import Tervane.Billing
Item {
    id: host
    property QtObject store
    property QtObject navigation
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

class BillingViewTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeBalanceStore store;
    FakePartnerProgramStore partner;
    FakeNavigation navigation;
    tervane::testing::QmlHarness harness{QSize(440, 900)};

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    QQuickItem *load(const char *type, QVariantMap properties)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Billing\n") + type + " {}\n";
        QQuickItem *root = harness.loadInline(qml, properties);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QVariantMap withStores(QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("store"), QVariant::fromValue<QObject *>(&store));
        extra.insert(QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation));
        return extra;
    }
    QQuickItem *loadBalance(const char *location = "/balance")
    {
        return load("BalanceScreen", withStores({{QStringLiteral("location"), QString::fromLatin1(location)}}));
    }
    QQuickItem *loadDroppable(const char *page)
    {
        QQuickItem *root = harness.loadInline(droppableHost, withStores({{QStringLiteral("page"), QString::fromLatin1(page)}}));
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        harness.settle();
        return root;
    }
    QQuickItem *loadPartner()
    {
        return load("PartnerProgramScreen", {{QStringLiteral("store"), QVariant::fromValue<QObject *>(&partner)},
                                             {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(&store)},
                                             {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation)}});
    }

    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    bool shown(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        return found != nullptr && found->isVisible();
    }
    // The texts of the named items inside each visible item of another name.
    QStringList texts(const char *rowName, const char *textName)
    {
        QStringList result;
        for (QQuickItem *row : harness.findAll(QString::fromLatin1(rowName))) {
            if (row->isVisible())
                result << textOf(inside(row, textName));
        }
        return result;
    }
    QList<QQuickItem *> visibleAll(const char *objectName)
    {
        QList<QQuickItem *> result;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                result << found;
        }
        return result;
    }
    void type(const char *fieldName, const QString &text)
    {
        QQuickItem *field = item(fieldName);
        QQuickItem *input = field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.typeText(text);
        harness.settle();
    }
};

// ---- Balance and operations ----

TEST_F(BillingViewTest, DesktopBalanceScreenShowsOnlyTheOperations)
{
    store.operations = {operation(7, "10.00", "2025-03-05T14:07:00"), operation(8, "", "2025-03-05T14:07:00+03:00"),
                        operation(9, "-5", "not a date")};
    loadBalance();
    EXPECT_FALSE(shown("operationsTitle"));
    EXPECT_EQ(harness.find(QStringLiteral("balanceWidget")), nullptr);
    EXPECT_EQ(texts("operationWidget", "operationDate"),
              (QStringList{QStringLiteral("From 05.03.2025 14:07"), QStringLiteral("From 05.03.2025 11:07"),
                           QStringLiteral("From ")}));
    EXPECT_EQ(texts("operationWidget", "operationAmount"),
              (QStringList{QStringLiteral("$10.00"), QStringLiteral("$"), QStringLiteral("$-5")}));
    EXPECT_EQ(texts("operationWidget", "operationOrder"),
              (QStringList{QStringLiteral("Order 7"), QStringLiteral("Order 8"), QStringLiteral("Order 9")}));

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(texts("operationWidget", "operationOrder").first(), QStringLiteral("Заказ 7"));
    EXPECT_EQ(texts("operationWidget", "operationDate").first(), QStringLiteral("От 05.03.2025 14:07"));
}

TEST_F(BillingViewTest, PhoneBalanceScreenShowsTheCardTitleAndTopUp)
{
    usePhoneLayout();
    store.operations = {operation(7, "10.00", "2025-03-05T14:07:00")};
    loadBalance("/operations");
    EXPECT_TRUE(shown("operationsTitle"));
    EXPECT_EQ(textOf(item("operationsTitle")), QStringLiteral("Operations"));

    const struct {
        qint64 hundredths;
        const char *figure;
    } balances[] = {{0, "0.0"}, {10000, "100.0"}, {9990, "99.9"}, {1234, "12.34"}};
    for (const auto &balance : balances) {
        store.currentBalance.balance = Money::fromHundredths(balance.hundredths);
        store.publish();
        harness.settle();
        EXPECT_EQ(textOf(item("balanceFigure")), QString::fromLatin1(balance.figure));
    }

    harness.click(item("balanceTopUp"));
    harness.click(item("appBarLeading"));
    EXPECT_EQ(navigation.calls,
              (QStringList{QStringLiteral("pushNested:/operations:/payment:/subsriptions"), QStringLiteral("pop")}));
}

TEST_F(BillingViewTest, NoOperationsShowsTheNoticeEvenWhileTheFirstPageLoads)
{
    store.isLoadingPaginationOperations = true;
    loadBalance();
    EXPECT_TRUE(shown("noOperationsWidget"));
    EXPECT_EQ(harness.find(QStringLiteral("loadMoreSpinner")), nullptr);
    EXPECT_EQ(textOf(item("noOperationsTitle")), QStringLiteral("No operations"));
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(item("noOperationsTitle")), QStringLiteral("Нет ни одной операции"));

    store.isLoadingPaginationOperations = false;
    store.operations = {operation(1, "1.00", "2025-01-01T00:00:00")};
    store.publish();
    harness.settle();
    EXPECT_FALSE(shown("noOperationsWidget"));
    EXPECT_EQ(visibleAll("operationWidget").size(), 1);
}

// A failed first page is no empty account: the error and its retry show instead of the notice,
// the strip is busy while the retry runs, and the operations show once it brings them.
TEST_F(BillingViewTest, AFailedFirstPageOfOperationsShowsAnErrorWithARetry)
{
    store.isOperationsLoadFailed = true;
    loadBalance();
    EXPECT_FALSE(shown("noOperationsWidget"));
    ASSERT_TRUE(shown("operationsLoadError"));
    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationTitle")),
              QStringLiteral("Could not load the operations"));
    harness.click(inside(item("operationsLoadError"), "informationAction"));
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("retryOperations")});

    store.isLoadingPaginationOperations = true;
    store.publish();
    harness.settle();
    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationActionText")), QStringLiteral("Loading…"));
    harness.click(inside(item("operationsLoadError"), "informationAction"));
    EXPECT_EQ(store.calls.size(), 1) << "no second retry while one runs";
    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(textOf(inside(item("operationsLoadError"), "informationTitle")),
              QStringLiteral("Не удалось загрузить операции"));

    store.isLoadingPaginationOperations = false;
    store.isOperationsLoadFailed = false;
    store.operations = {operation(9007199254740993, "1.00", "2025-01-01T00:00:00")};
    store.publish();
    harness.settle();
    EXPECT_FALSE(shown("operationsLoadError"));
    EXPECT_EQ(texts("operationWidget", "operationOrder"), QStringList{QStringLiteral("Заказ 9007199254740993")});
}

TEST_F(BillingViewTest, ScrollingNearTheEndAsksForTheNextPageUnlessOneIsLoading)
{
    for (int i = 0; i < 30; ++i)
        store.operations << operation(i + 1, "1.00", "2025-01-01T00:00:00");
    loadBalance();
    auto *list = item("operationsList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(store.calls.isEmpty());

    const auto scrollToEnd = [&] {
        list->setProperty("contentY", list->property("contentHeight").toReal());
        harness.settle();
    };
    store.isLoadingPaginationOperations = true;
    store.publish();
    harness.settle();
    scrollToEnd();
    EXPECT_FALSE(store.calls.contains(QStringLiteral("moreOperations")));

    list->setProperty("contentY", 0);
    store.isLoadingPaginationOperations = false;
    store.publish();
    harness.settle();
    scrollToEnd();
    EXPECT_TRUE(store.calls.contains(QStringLiteral("moreOperations")));
}

TEST_F(BillingViewTest, TheOperationsKeepTheReadersPlaceWhileTheNextPageLoads)
{
    for (int i = 0; i < 30; ++i)
        store.operations << operation(i + 1, "1.00", "2025-01-01T00:00:00");
    loadBalance();
    tervane::testing::expectKeepsPlaceWhilePaging(
        harness, item("operationsList"),
        [&] { return static_cast<int>(store.calls.count(QStringLiteral("moreOperations"))); },
        [&] {
            store.isLoadingPaginationOperations = true;
            store.publish();
        },
        [&] {
            for (int i = 30; i < 60; ++i)
                store.operations << operation(i + 1, "1.00", "2025-01-01T00:00:00");
            store.isLoadingPaginationOperations = false;
            store.publish();
        });
}

TEST_F(BillingViewTest, ASpinnerRowEndsTheListWhileAPageLoads)
{
    store.operations = {operation(1, "1.00", "2025-01-01T00:00:00"), operation(2, "2.00", "2025-01-01T00:00:00")};
    store.isLoadingPaginationOperations = true;
    loadBalance();
    const auto spinners = visibleAll("loadMoreSpinner");
    ASSERT_EQ(spinners.size(), 1);
    const auto rows = visibleAll("operationWidget");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_GT(spinners.first()->mapToScene({0, 0}).y(), rows.last()->mapToScene({0, 0}).y());
}

TEST_F(BillingViewTest, RoutePagesFindTheirStoresInTheShell)
{
    app::ShellScope scope(QStringLiteral("main"), std::make_shared<app::ShellProviderRegistry>());
    scope.provideStandIn<app::BalanceStore>(&store);
    scope.provideStandIn<app::PartnerProgramStore>(&partner);
    scope.provideStandIn<app::NavigationService>(&navigation);
    store.currentBalance.balance = Money::fromHundredths(1250);
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a")};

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
        const QVariantMap entry{{QStringLiteral("path"), QString::fromLatin1(page.path)},
                                {QStringLiteral("name"), QString()},
                                {QStringLiteral("extra"), QVariant()}};
        ASSERT_NE(harness.load(url, {{QStringLiteral("routeEntry"), entry},
                                     {QStringLiteral("scope"), QVariant::fromValue<QObject *>(&scope)}}),
                  nullptr)
            << page.page << harness.warnings().join(u'\n').toStdString();
        EXPECT_TRUE(shown(page.shows)) << page.page;
    }

    // The side panel's card: the balance with "Top up", nested under the panel's location.
    EXPECT_EQ(textOf(item("balanceFigure")), QStringLiteral("12.5"));
    harness.click(item("balanceTopUp"));
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pushNested:/balance:/payment:/subsriptions")});
}

// ---- Payment ----

TEST_F(BillingViewTest, ASystemOpensItsMethodsOnlyOnceAnAmountIsTyped)
{
    store.paymentMethodsList = {system("Cards", {method(1, "Card", "Карта")}), system("Empty", {})};
    QQuickItem *root = load("PaymentScreen", withStores({{QStringLiteral("location"), QStringLiteral("/balance/payment")}}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(texts("paymentSystemWidget", "paymentSystemName"), (QStringList{QStringLiteral("Cards"), QStringLiteral("Empty")}));

    harness.click(visibleAll("paymentSystemWidget").first());
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("snackBar:Enter the top-up amount:3:1")});
    EXPECT_FALSE(store.calls.contains(QStringLiteral("changePaymentSystem:Cards")));

    type("amountField", QStringLiteral("12.5"));
    EXPECT_EQ(store.amount, QStringLiteral("12.5"));
    harness.click(visibleAll("paymentSystemWidget").first());
    EXPECT_TRUE(store.calls.contains(QStringLiteral("changePaymentSystem:Cards")));
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pushNested:/balance/payment:/paymentMethods:/subsriptions"));
}

TEST_F(BillingViewTest, TheAmountFieldDropsEverythingFromTheFirstStrayCharacter)
{
    loadDroppable("payment");
    const struct {
        const char *pasted;
        const char *kept;
    } pastes[] = {{"12.5.3", "12.5"}, {"abc12", ""}, {"12abc", "12"}, {"1,50", "1,50"}, {".5", ".5"}};
    for (const auto &paste : pastes) {
        store.setAmountControllerText(QString());
        harness.settle();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(paste.pasted));
        QQuickItem *input = item("amountField")->property("inputItem").value<QQuickItem *>();
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.keyClick(Qt::Key_V, Qt::ControlModifier);
        harness.settle();
        EXPECT_EQ(store.amount, QString::fromLatin1(paste.kept)) << paste.pasted;
    }
    // Key by key, a second separator is dropped when typed and the digits after it still count.
    store.setAmountControllerText(QString());
    harness.settle();
    type("amountField", QStringLiteral("12.5.3"));
    EXPECT_EQ(store.amount, QStringLiteral("12.53"));
}

TEST_F(BillingViewTest, DesktopInfoIconShowsTheMethodsAndPhoneRowsShowThemInline)
{
    store.paymentMethodsList = {system("Cards", {method(1, "Card", "Карта"), method(2, "", "СБП")}), system("Empty", {})};
    load("PaymentScreen", withStores());
    const auto infos = harness.findAll(QStringLiteral("paymentSystemInfo"));
    ASSERT_EQ(infos.size(), 2);
    EXPECT_TRUE(infos[0]->isVisible());
    EXPECT_FALSE(infos[1]->isVisible());
    harness.click(infos[0]);
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("showBottomSheet")});
    EXPECT_EQ(navigation.lastSheetProperties.value(QStringLiteral("text")).toString(), QStringLiteral("Card, СБП"));
    // The tap went to the icon only.
    EXPECT_FALSE(store.calls.contains(QStringLiteral("changePaymentSystem:Cards")));

    // The sheet: the summary and "Cancel", which pops it.
    ASSERT_NE(navigation.lastSheet, nullptr);
    std::unique_ptr<QObject> sheet(navigation.lastSheet->createWithInitialProperties(navigation.lastSheetProperties));
    ASSERT_NE(sheet, nullptr) << navigation.lastSheet->errorString().toStdString();
    auto *sheetItem = qobject_cast<QQuickItem *>(sheet.get());
    sheetItem->setParentItem(harness.root());
    sheetItem->setWidth(400);
    harness.settle();
    EXPECT_EQ(textOf(inside(sheetItem, "paymentDescriptionText")), QStringLiteral("Card, СБП"));
    harness.click(inside(sheetItem, "actionMenuCancel"));
    EXPECT_EQ(navigation.calls.last(), QStringLiteral("pop"));
    sheet.reset();

    usePhoneLayout();
    setLanguage("ru");
    load("PaymentScreen", withStores());
    EXPECT_EQ(texts("paymentSystemWidget", "paymentSystemSummary"), (QStringList{QStringLiteral("Карта, СБП"), QString()}));
    EXPECT_FALSE(visibleAll("paymentSystemSummary").size() > 1);
}

TEST_F(BillingViewTest, LeavingThePaymentPageClearsTheAmount)
{
    store.amount = QStringLiteral("15");
    QQuickItem *host = loadDroppable("payment");
    ASSERT_NE(host, nullptr);
    host->setProperty("shown", false);
    harness.settle();
    EXPECT_EQ(store.amount, QString());
}

TEST_F(BillingViewTest, PayAppearsOnceAMethodIsChosenAndStartsThePayment)
{
    store.paymentSystem = system("Cards", {method(1, "Card", "Карта"), method(2, "Wallet", "Кошелёк")});
    load("PaymentMethodsScreen", withStores());
    EXPECT_EQ(harness.find(QStringLiteral("payButton")), nullptr);
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), (QStringList{QStringLiteral("Card"), QStringLiteral("Wallet")}));

    // Each change of the store may rebuild the rows: find them afresh.
    const auto rows = [&] { return visibleAll("paymentMethosWidget"); };
    ASSERT_EQ(rows().size(), 2);
    harness.click(rows()[1]);
    harness.click(rows()[1]);
    EXPECT_EQ(store.paymentMethod.id, 2);
    EXPECT_TRUE(rows()[1]->property("selected").toBool());
    EXPECT_FALSE(rows()[0]->property("selected").toBool());

    ASSERT_TRUE(shown("payButton"));
    EXPECT_EQ(textOf(item("payButton")), QStringLiteral("Pay"));
    harness.click(item("payButton"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("payment:en"));

    store.isLoadingPayment = true;
    store.publish();
    harness.settle();
    EXPECT_TRUE(item("payButton")->property("showsSpinner").toBool());
    harness.click(item("payButton"));
    EXPECT_EQ(store.calls.count(QStringLiteral("payment:en")), 1);
}

TEST_F(BillingViewTest, SearchingNarrowsTheMethodsAndClearingShowsThemAll)
{
    store.paymentSystem = system("Cards", {method(1, "Card", "Карта"), method(2, "Wallet", "Кошелёк")});
    load("PaymentMethodsScreen", withStores());
    type("paymentMethodSearch", QStringLiteral("CAR"));
    EXPECT_EQ(store.calls.mid(store.calls.size() - 3),
              (QStringList{QStringLiteral("searchText:CAR"), QStringLiteral("setFindPaymentSystemText:CAR"),
                           QStringLiteral("searchPaymentSystem:CAR")}));
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), QStringList{QStringLiteral("Card")});

    type("paymentMethodSearch", QStringLiteral("zzz"));
    EXPECT_TRUE(visibleAll("paymentMethosWidget").isEmpty());

    QQuickItem *field = item("paymentMethodSearch");
    ASSERT_NE(field, nullptr);
    QMetaObject::invokeMethod(field, "suffixTapped");
    harness.settle();
    EXPECT_EQ(store.search, QString());
    EXPECT_EQ(store.calls.last(), QStringLiteral("setFindPaymentSystemText:"));
    EXPECT_EQ(visibleAll("paymentMethosWidget").size(), 2);
}

TEST_F(BillingViewTest, ASystemWithoutMethodsNeverOffersPay)
{
    store.paymentSystem = system("Empty", {});
    load("PaymentMethodsScreen", withStores());
    EXPECT_TRUE(visibleAll("paymentMethosWidget").isEmpty());
    EXPECT_EQ(harness.find(QStringLiteral("payButton")), nullptr);
}

TEST_F(BillingViewTest, LeavingTheMethodsPageForgetsTheMethodAndSearchButKeepsTheAmount)
{
    store.amount = QStringLiteral("20");
    store.paymentSystem = system("Cards", {method(1, "Card", "Карта")});
    store.paymentMethod = method(1, "Card", "Карта");
    store.search = QStringLiteral("ca");
    store.fintpaymentSystemController = QStringLiteral("ca");
    QQuickItem *host = loadDroppable("methods");
    ASSERT_NE(host, nullptr);
    store.calls.clear();
    host->setProperty("shown", false);
    harness.settle();
    EXPECT_EQ(store.calls, (QStringList{QStringLiteral("resetPaymentMethod"), QStringLiteral("searchText:"),
                                        QStringLiteral("setFindPaymentSystemText:")}));
    EXPECT_EQ(store.paymentMethod.id, 0);
    EXPECT_EQ(store.amount, QStringLiteral("20"));
}

TEST_F(BillingViewTest, PhoneMethodsPageShowsTheAmountAboutToBePaid)
{
    usePhoneLayout();
    setLanguage("ru");
    store.amount = QStringLiteral(" 10,5 ");
    store.paymentSystem = system("Cards", {method(1, "Card", "Карта")});
    store.paymentMethod = method(1, "Card", "Карта");
    load("PaymentMethodsScreen", withStores());
    EXPECT_EQ(textOf(item("balanceFigure")), QStringLiteral("10,5"));
    EXPECT_EQ(textOf(item("chosenSystemName")), QStringLiteral("Cards"));
    EXPECT_EQ(texts("paymentMethosWidget", "paymentMethodName"), QStringList{QStringLiteral("Карта")});
    EXPECT_EQ(textOf(item("payButton")), QStringLiteral("Оплатить"));
    harness.click(item("payButton"));
    EXPECT_EQ(store.calls.last(), QStringLiteral("payment:ru"));
}

// ---- Partner programme ----

TEST_F(BillingViewTest, TheFirstLoadShowsOnlyASpinner)
{
    partner.isLoading = true;
    loadPartner();
    EXPECT_TRUE(shown("partnerProgramSpinner"));
    EXPECT_EQ(harness.find(QStringLiteral("couponNote")), nullptr);

    // A reload with links present keeps the content.
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a")};
    partner.publish();
    harness.settle();
    EXPECT_FALSE(shown("partnerProgramSpinner"));
    EXPECT_TRUE(shown("couponNote"));
}

TEST_F(BillingViewTest, LinksOnTheControlPanelAreHiddenAndFiguresHaveTwoDecimals)
{
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a"), QStringLiteral("https://panel.tervane.com/?ref=a"),
                                 QStringLiteral("https://blog.tervane.com/?ref=a")};
    partner.info.totalIncome = Money::fromHundredths(750);
    store.currentBalance.partnerBalance = Money::fromHundredths(1230);
    loadPartner();
    EXPECT_EQ(texts("referralLink", "partnerFieldText"),
              (QStringList{QStringLiteral("https://tervane.com/?ref=a"), QStringLiteral("https://blog.tervane.com/?ref=a")}));
    EXPECT_EQ(textOf(item("partnerBalanceFigure")), QStringLiteral("12.30"));
    EXPECT_EQ(textOf(item("partnerIncomeText")), QStringLiteral("Partner income 7.50 $"));
    EXPECT_EQ(textOf(item("couponNote")),
              QStringLiteral("A new user who uses your coupon will receive a 0% discount and become your referral."));

    harness.click(inside(visibleAll("referralLink").last(), "partnerFieldCopy"));
    EXPECT_EQ(partner.calls, QStringList{QStringLiteral("copy:https://blog.tervane.com/?ref=a")});
}

TEST_F(BillingViewTest, PhoneIncomeCardInRussian)
{
    usePhoneLayout();
    setLanguage("ru");
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a")};
    loadPartner();
    EXPECT_EQ(textOf(item("partnerBalanceFigure")), QStringLiteral("0.00 $"));
    EXPECT_EQ(textOf(item("partnerIncomeText")), QStringLiteral("Доход партнеров 0.00 $"));
    harness.click(item("appBarLeading"));
    EXPECT_EQ(navigation.calls, QStringList{QStringLiteral("pop")});
}

TEST_F(BillingViewTest, TheFirstCouponIsCreatedFromAnEmptyRowOnce)
{
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a")};
    partner.canCreateCoupon = true;
    loadPartner();
    const auto rows = visibleAll("couponField");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(textOf(inside(rows[0], "partnerFieldText")), QString());
    EXPECT_FALSE(inside(rows[0], "partnerFieldCopy")->isVisible());
    const auto plus = [&] { return inside(visibleAll("couponField").first(), "partnerFieldCreate"); };
    ASSERT_TRUE(plus()->isVisible());
    harness.click(plus());
    // The store is creating now; the rebuilt row's "+" is inert.
    harness.click(plus());
    EXPECT_EQ(partner.calls, QStringList{QStringLiteral("createCoupon")});
}

TEST_F(BillingViewTest, PlusStandsOnTheLastCouponOnlyWhileCreationIsAllowed)
{
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=a")};
    partner.coupons = {QStringLiteral("AAA"), QStringLiteral("BBB")};
    partner.canCreateCoupon = true;
    loadPartner();
    const auto plusShown = [&] {
        QList<bool> result;
        for (QQuickItem *row : visibleAll("couponField"))
            result << inside(row, "partnerFieldCreate")->isVisible();
        return result;
    };
    EXPECT_EQ(plusShown(), (QList<bool>{false, true}));
    partner.canCreateCoupon = false;
    partner.publish();
    harness.settle();
    EXPECT_EQ(plusShown(), (QList<bool>{false, false}));

    partner.coupons.clear();
    partner.publish();
    harness.settle();
    EXPECT_TRUE(visibleAll("couponField").isEmpty());
}

TEST_F(BillingViewTest, OnlyTheCopiedValueShowsDataCopied)
{
    partner.info.referralUrls = {QStringLiteral("https://tervane.com/?ref=AAA")};
    partner.coupons = {QStringLiteral("AAA"), QStringLiteral("BBB")};
    loadPartner();
    harness.click(inside(visibleAll("couponField").first(), "partnerFieldCopy"));
    EXPECT_EQ(partner.calls, QStringList{QStringLiteral("copy:AAA")});

    partner.copiedValue = QStringLiteral("BBB");
    partner.publish();
    harness.settle();
    EXPECT_EQ(texts("couponField", "partnerFieldText"), (QStringList{QStringLiteral("AAA"), QStringLiteral("Data copied")}));
    EXPECT_EQ(texts("referralLink", "partnerFieldText"), QStringList{QStringLiteral("https://tervane.com/?ref=AAA")});

    setLanguage("ru");
    harness.settle();
    EXPECT_EQ(texts("couponField", "partnerFieldText").last(), QStringLiteral("Данные скопированы"));
    partner.copiedValue.clear();
    partner.publish();
    harness.settle();
    EXPECT_EQ(texts("couponField", "partnerFieldText"), (QStringList{QStringLiteral("AAA"), QStringLiteral("BBB")}));
}

} // namespace

