// The checkout as a user meets it: the real buying form over the billing package and the fake web
// API, driven by key presses and clicks. What leaves the client is what the screen showed: a
// quantity outside the price bands sends no order, and the screen says why.
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "testing/program/program_test.h"
#include "testing/fake_api/areas/billing_area.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShopPlugin)

namespace tervane::testing {
namespace {

using shared::Json;

// The buying form the program's main shell provides, signed in to the sample account.
class CheckoutOrderWalkTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openSignedIn([](FakeWebApi &server) {
            // Shared IPv4 from 10 proxies up, so that a quantity below the band can be typed.
            const auto band = [](int low, int high, double monthly) {
                return Json{{"quantity", Json::array({low, high})},
                            {"periods", Json::array({{{"period", 30}, {"period_price", monthly}}})}};
            };
            server.state().area<FakeBillingArea>().priceTable =
                Json{{"shared_ipv4", Json::array({band(10, 99, 1.5), band(100, 1000, 1.2)})}};
        }));
        store = shellScope().lookup<app::SubscriptionsStore>();
        ASSERT_NE(store, nullptr);
        finish(store->fetchSubscriptionsAsync());
        ASSERT_TRUE(store->hasCountController());
        store->changeCountry(QStringLiteral("de"));
        api.clearJournal();

        QQuickItem *screen = harness->loadInline(
            "import QtQuick\nimport Tervane.Shop\nCreateOrderScreen {}\n",
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(store)},
             {QStringLiteral("balanceStore"), QVariant::fromValue<QObject *>(stores().balanceStore())},
             {QStringLiteral("width"), 440},
             {QStringLiteral("height"), 900}});
        ASSERT_NE(screen, nullptr) << harness->warnings().join(u'\n').toStdString();
        harness->settle();
    }
    void TearDown() override
    {
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join(u'\n').toStdString();
        // The view goes before the stores it reads.
        harness.reset();
        closeWorld();
    }

    // Clears the quantity field and types the text, as a user would.
    void typeQuantity(const QString &text)
    {
        harness->click(harness->find(QStringLiteral("quantityField")));
        harness->keyClick(Qt::Key_End);
        for (int i = 0; i < 6; ++i)
            harness->keyClick(Qt::Key_Backspace);
        harness->typeText(text);
        harness->settle();
    }
    // "Buy proxy" at once: the field still has the focus.
    void pressBuy()
    {
        QQuickItem *button = harness->find(QStringLiteral("orderMainButton"));
        ASSERT_NE(button, nullptr);
        harness->click(button->findChild<QQuickItem *>(QStringLiteral("buttonTapArea")));
        harness->settle();
    }
    [[nodiscard]] qsizetype orders() const { return api.requestsTo(QStringLiteral("/order")).size(); }
    [[nodiscard]] QString refusalShown()
    {
        QQuickItem *text = harness->find(QStringLiteral("orderRefusal"));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    std::unique_ptr<QmlHarness> harness = std::make_unique<QmlHarness>(QSize(440, 900));
    app::SubscriptionsStore *store = nullptr;
};

TEST_F(CheckoutOrderWalkTest, AQuantityOutsideTheBandsSendsNoOrderAndTheScreenSaysWhy)
{
    for (const char *typed : {"0", "5"}) {
        SCOPED_TRACE(typed);
        typeQuantity(QString::fromLatin1(typed));
        EXPECT_EQ(harness->find(QStringLiteral("quantityField"))->property("inputFocused").toBool(), true);
        EXPECT_EQ(harness->find(QStringLiteral("totalAmount"))->property("text").toString(), QStringLiteral("$ 0.00"));
        EXPECT_EQ(refusalShown(), QStringLiteral("Enter a quantity from 10 to 1000"));
        pressBuy();
        EXPECT_FALSE(store->isLoadingBuyProxy()) << "no order is under way";
        EXPECT_EQ(store->quantitiesMap().value(shared::SubscriptionType::ipv4), QString::fromLatin1(typed).toInt())
            << "the typed quantity stays as the user typed it";
    }

    // Inside the band the same press orders what the total shows.
    typeQuantity(QStringLiteral("12"));
    EXPECT_EQ(refusalShown(), QString());
    EXPECT_EQ(harness->find(QStringLiteral("totalAmount"))->property("text").toString(), QStringLiteral("$ 18.00"));
    pressBuy();
    ASSERT_TRUE(answered([this] { return !store->isLoadingBuyProxy() && orders() > 0; }));
    // The presses before it sent nothing: this is the only order the server saw.
    ASSERT_EQ(orders(), 1);
    EXPECT_EQ(api.state().area<FakeBillingArea>().orders.last()["quantity"], 12);
}

} // namespace
} // namespace tervane::testing
