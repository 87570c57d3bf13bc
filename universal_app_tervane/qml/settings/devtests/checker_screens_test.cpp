// The proxy checker and the speed test: the input parser, the formatter of their values, and the
// four pages over fake stores (input, results with and without tabs, the selection in both
// layouts, the speed results), in both languages. Any QML warning fails a view test.
#include "app/design/design_system.h"
#include "app/logic/settings/check_proxy_parser.h"
#include "qml/settings/checker_format.h"
#include "testing/fake_stores/fake_checker_stores.h"
#include "testing/qml_harness/qml_harness.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using app::CheckerFormat;
using Grade = app::CheckerFormat::StateProgressIndicator;
using shared::ProxyAnonymityLevel;
using shared::StateResultCheckProxy;
using shared::TypeProxyEnum;
using tervane::testing::FakeCheckerSettingsStore;
using tervane::testing::FakeSpeedProxyStore;

namespace {

QString describe(const QList<domain::CheckProxyModel> &proxies)
{
    QStringList parts;
    for (const auto &proxy : proxies) {
        QString text = proxy.host + u'|' + proxy.port;
        if (proxy.username)
            text += u'|' + *proxy.username + u'|' + proxy.password.value_or(QString());
        parts << text;
    }
    return parts.join(u',');
}

domain::ProxyCheckResultModel checked(const char *host, bool working, qint64 ms = 0,
                                      ProxyAnonymityLevel level = ProxyAnonymityLevel::unknown,
                                      TypeProxyEnum type = TypeProxyEnum::none)
{
    domain::ProxyCheckResultModel result;
    result.host = QString::fromLatin1(host);
    result.port = 8080;
    result.isWorking = working;
    result.responseTime = std::chrono::milliseconds(ms);
    result.anonymityLevel = level;
    result.type = type;
    return result;
}

domain::ProxyModel purchased(qint64 id, const char *ip)
{
    domain::ProxyModel proxy;
    proxy.id = id;
    proxy.ip = QString::fromLatin1(ip);
    proxy.countryId = QStringLiteral("de");
    proxy.ipType = shared::IpType::dedicated;
    proxy.portHttp = 8080;
    proxy.portSocks5 = 1080;
    proxy.dateEnd = QStringLiteral("2030-01-01T00:00:00");
    return proxy;
}

} // namespace

// --- the input parser ---

TEST(CheckProxyParserTest, KeepsTheTwoFormatsAndSkipsTheRest)
{
    struct Case {
        const char *name;
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"host and port, a comma, then a full entry on the next line", "1.2.3.4:80,\n5.6.7.8:1080:bob:pw",
         "1.2.3.4|80,5.6.7.8|1080|bob|pw"},
        {"only blanks, commas and line breaks", " ,\n\t,, \n ", ""},
        {"a host alone and three parts are skipped", "host.example 1.2.3.4:80:bob 9.9.9.9:3128",
         "9.9.9.9|3128"},
        {"an IPv6 address is not a proxy", "2001:db8::1:8080", ""},
        {"the port stays as typed", "proxy.example:abc", "proxy.example|abc"},
        {"runs of separators between tokens", "a:1 ,, \n\n b:2", "a|1,b|2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(app::parseMultipleCheckProxies(QString::fromUtf8(c.text))), QString::fromUtf8(c.expected));
    }
    EXPECT_FALSE(app::parseSingleCheckProxy(QStringLiteral("a:1:b")).has_value());
    EXPECT_EQ(describe({*app::parseSingleCheckProxy(QStringLiteral("  a:1  "))}), QStringLiteral("a|1"));
}

// --- the formatter ---

TEST(CheckerFormatTest, ResponseTimeReadsAsSecondsWithTwoDecimals)
{
    const CheckerFormat format;
    const std::pair<qint64, const char *> cases[] = {
        {0, "0.00 sec"}, {1234, "1.23 sec"}, {1999, "2.00 sec"}, {1994, "1.99 sec"}, {15000, "15.00 sec"}};
    for (const auto &[ms, expected] : cases)
        EXPECT_EQ(format.responseTimeText(ms, QStringLiteral("en")), QString::fromLatin1(expected)) << ms;
    EXPECT_EQ(format.responseTimeText(1234, QStringLiteral("ru")), QStringLiteral("1.23 сек"));
}

TEST(CheckerFormatTest, GradesFollowTheThresholds)
{
    const std::pair<qint64, Grade> pings[] = {
        {0, Grade::good}, {100, Grade::good}, {101, Grade::normal}, {300, Grade::normal}, {301, Grade::bad},
        // Not measured is never good.
        {-1, Grade::bad}};
    for (const auto &[ms, grade] : pings)
        EXPECT_EQ(CheckerFormat::pingGrade(ms), grade) << ms;
    const std::pair<double, Grade> downloads[] = {
        {60, Grade::good}, {59.99, Grade::normal}, {10, Grade::normal}, {9.99, Grade::bad}, {0, Grade::bad}};
    for (const auto &[rate, grade] : downloads)
        EXPECT_EQ(CheckerFormat::downloadGrade(rate), grade) << rate;
    const std::pair<double, Grade> uploads[] = {
        {60, Grade::good}, {59.99, Grade::normal}, {5, Grade::normal}, {4.99, Grade::bad}};
    for (const auto &[rate, grade] : uploads)
        EXPECT_EQ(CheckerFormat::uploadGrade(rate), grade) << rate;
}

TEST(CheckerFormatTest, BarsFillInProportionAndClamp)
{
    const CheckerFormat format;
    EXPECT_DOUBLE_EQ(format.pingFraction(300), 0.5);
    EXPECT_DOUBLE_EQ(format.pingFraction(900), 1.0);
    EXPECT_DOUBLE_EQ(format.pingFraction(-1), 0.0);
    EXPECT_DOUBLE_EQ(format.rateFraction(60), 0.5);
    EXPECT_DOUBLE_EQ(format.rateFraction(150), 1.0);
    EXPECT_EQ(format.pingText(42, QStringLiteral("en")), QStringLiteral("42 ms"));
    EXPECT_EQ(format.pingText(-1, QStringLiteral("en")), QStringLiteral("Not measured"));
    EXPECT_EQ(format.pingText(-1, QStringLiteral("ru")), QStringLiteral("Не измерено"));
    EXPECT_EQ(format.rateText(12.345), QStringLiteral("12.35 Mbit/s"));
    EXPECT_EQ(format.checkSelectedText(2, QStringLiteral("en")), QStringLiteral("Check selected (2)"));
    EXPECT_EQ(format.checkSelectedText(0, QStringLiteral("ru")), QStringLiteral("Проверить выбранные (0)"));
}

TEST(CheckerFormatTest, TabsSplitWorkingFromFailedInOrder)
{
    const CheckerFormat format;
    const QList<domain::ProxyCheckResultModel> results{checked("a", true), checked("b", false), checked("c", true),
                                                       checked("d", false), checked("e", true)};
    const auto hosts = [](const QList<domain::ProxyCheckResultModel> &list) {
        QStringList names;
        for (const auto &result : list)
            names << result.host;
        return names.join(u',');
    };
    EXPECT_EQ(hosts(format.resultsFor(results, int(StateResultCheckProxy::isValid))), QStringLiteral("a,c,e"));
    EXPECT_EQ(hosts(format.resultsFor(results, int(StateResultCheckProxy::isNotValid))), QStringLiteral("b,d"));
    EXPECT_EQ(hosts(format.resultsFor(results, int(StateResultCheckProxy::all))), QStringLiteral("a,b,c,d,e"));
    EXPECT_EQ(format.tabText(int(StateResultCheckProxy::isValid), 3, QStringLiteral("en")), QStringLiteral("Valid 3"));
    EXPECT_EQ(format.tabText(int(StateResultCheckProxy::isNotValid), 2, QStringLiteral("ru")),
              QStringLiteral("Невалидные 2"));
    EXPECT_EQ(format.tabText(int(StateResultCheckProxy::all), 5, QStringLiteral("ru")), QStringLiteral("Все"));
    // A failed check: no results, both counts 0.
    EXPECT_EQ(format.countFor({}, int(StateResultCheckProxy::isValid)), 0);
}

TEST(CheckerFormatTest, AnonymityAndProtocolTexts)
{
    const CheckerFormat format;
    const std::tuple<ProxyAnonymityLevel, const char *, const char *> levels[] = {
        {ProxyAnonymityLevel::high, "High", "Высокая"},
        {ProxyAnonymityLevel::medium, "Medium", "Средняя"},
        {ProxyAnonymityLevel::low, "Low", "Низкая"},
        {ProxyAnonymityLevel::unknown, "Unknown", "Неизвестно"}};
    for (const auto &[level, english, russian] : levels) {
        EXPECT_EQ(format.anonymityTitle(level, QStringLiteral("en")), QString::fromUtf8(english));
        EXPECT_EQ(format.anonymityTitle(level, QStringLiteral("ru")), QString::fromUtf8(russian));
    }
    EXPECT_EQ(format.protocolBadge(TypeProxyEnum::http), QStringLiteral("HTTP"));
    EXPECT_EQ(format.protocolBadge(TypeProxyEnum::socks), QStringLiteral("SOCKS"));
    EXPECT_EQ(format.protocolBadge(TypeProxyEnum::none), QString());
}

// --- the pages ---

class CheckerScreensTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeCheckerSettingsStore settings;
    FakeSpeedProxyStore proxies;
    tervane::testing::QmlHarness harness{QSize(480, 1000)};

    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    // Closed pages, sheets and dialogs go by deferred deletion: let them go before looking.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        harness.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    // The page inside a loader, so a test can close it (shown = false).
    QQuickItem *load(const char *page)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Settings\n"
                                          "Item {\n id: host\n property QtObject settingsStore\n"
                                          " property QtObject proxyStore\n property bool withState: false\n"
                                          " property bool shown: true\n width: 480\n height: 1000\n"
                                          " Loader {\n  objectName: \"pageLoader\"\n  anchors.fill: parent\n"
                                          "  active: host.shown\n  sourceComponent: ")
                               + page + "\n }\n}\n";
        QQuickItem *root = harness.loadInline(qml, {{QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(&settings)},
                                                    {QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&proxies)}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        settle();
        return root;
    }
    QQuickItem *loadCheckProxy() { return load("CheckProxyScreen { settingsStore: host.settingsStore }"); }
    QQuickItem *loadResults(bool withState)
    {
        return load(withState ? "ResultCheckProxyScreen { settingsStore: host.settingsStore; withState: true }"
                              : "ResultCheckProxyScreen { settingsStore: host.settingsStore }");
    }
    QQuickItem *loadCheckSpeed()
    {
        return load("CheckSpeedScreen { settingsStore: host.settingsStore; proxyStore: host.proxyStore }");
    }
    void close()
    {
        harness.root()->setProperty("shown", false);
        settle();
    }

    QQuickItem *item(const char *objectName)
    {
        QQuickItem *found = harness.find(QString::fromLatin1(objectName));
        EXPECT_NE(found, nullptr) << "no item " << objectName;
        return found;
    }
    // Any visible one: a hidden app bar still holds its own copy of a trailing control.
    bool shown(const char *objectName)
    {
        const QList<QQuickItem *> found = harness.findAll(QString::fromLatin1(objectName));
        return std::any_of(found.begin(), found.end(), [](QQuickItem *item) { return item->isVisible(); });
    }
    QList<QQuickItem *> visibleAll(const char *objectName)
    {
        QList<QQuickItem *> items;
        for (QQuickItem *found : harness.findAll(QString::fromLatin1(objectName))) {
            if (found->isVisible())
                items << found;
        }
        return items;
    }
    QStringList texts(const char *objectName)
    {
        QStringList found;
        for (QQuickItem *each : visibleAll(objectName))
            found << textOf(each);
        return found;
    }
    void clickButton(const char *objectName) { harness.click(inside(item(objectName), "buttonTapArea")); }
    QString appBarTitle()
    {
        QQuickItem *title = inside(item("toolPageAppBar"), "appBarTitle");
        QQuickItem *text = title ? title->property("item").value<QQuickItem *>() : nullptr;
        return textOf(text);
    }
    QString appBarBackText()
    {
        QQuickItem *bar = item("toolPageAppBar");
        return bar ? bar->property("leadingText").toString() : QString();
    }
};

TEST_F(CheckerScreensTest, CheckerSendsTheParsedProxiesAndOpensTheResultsWhenDone)
{
    settings.checkProxyControllerText = QStringLiteral("1.2.3.4:80,\n5.6.7.8:1080:bob:pw host-only");
    loadCheckProxy();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Proxy check"));
    EXPECT_EQ(appBarBackText(), QString());
    EXPECT_EQ(item("checkProxyField")->property("currentText").toString(), settings.checkProxyControllerText);

    clickButton("checkProxySend");
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("checkProxy")});
    EXPECT_EQ(describe(settings.checkedProxies), QStringLiteral("1.2.3.4|80,5.6.7.8|1080|bob|pw"));
    EXPECT_TRUE(inside(item("checkProxySend"), "buttonSpinner")->isVisible());

    // The results open only once the check has ended.
    settings.finishCheckProxy();
    settle();
    EXPECT_EQ(settings.calls, (QStringList{QStringLiteral("checkProxy"),
                                           QStringLiteral("open:/check_proxy:resultCheckProxy")}));
    // Going on keeps the text; closing the page empties it.
    EXPECT_FALSE(settings.checkProxyControllerText.isEmpty());
    close();
    EXPECT_TRUE(settings.checkProxyControllerText.isEmpty());
}

TEST_F(CheckerScreensTest, CheckerWithNothingParsedDoesNothing)
{
    settings.checkProxyControllerText = QStringLiteral(" ,\n, ");
    loadCheckProxy();
    clickButton("checkProxySend");
    settle();
    EXPECT_TRUE(settings.calls.isEmpty());
}

TEST_F(CheckerScreensTest, CheckerFieldWritesItsTextToTheStore)
{
    loadCheckProxy();
    QQuickItem *input = item("checkProxyField")->property("inputItem").value<QQuickItem *>();
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    harness.typeText(QStringLiteral("9.9.9.9:3128"));
    settle();
    EXPECT_EQ(settings.checkProxyControllerText, QStringLiteral("9.9.9.9:3128"));
}

TEST_F(CheckerScreensTest, CheckerTextsInBothLanguages)
{
    setLanguage("ru");
    loadCheckProxy();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Проверка прокси"));
    EXPECT_EQ(inside(item("checkProxySend"), "buttonLabel")->property("text").toString(), QStringLiteral("Отправить"));
    EXPECT_TRUE(textOf(item("checkProxyHint")).endsWith(u"IP:PORT:LOGIN:PASW"));
    setLanguage("en");
    settle();
    EXPECT_TRUE(textOf(item("checkProxyHint")).endsWith(u"IP:PORT:LOGIN:PASSWORD"));
    EXPECT_TRUE(textOf(inside(item("checkProxyFeatures"), "checkProxyFeaturesText")).endsWith(u"High\u2011speed checking"));
}

TEST_F(CheckerScreensTest, ResultsWithTabsCountAndFilter)
{
    settings.checkResultProxyList = {
        checked("10.0.0.1", true, 1234, ProxyAnonymityLevel::high, TypeProxyEnum::http), checked("10.0.0.2", false),
        checked("10.0.0.3", true, 15, ProxyAnonymityLevel::low, TypeProxyEnum::socks), checked("10.0.0.4", false),
        checked("10.0.0.5", true, 999)};
    loadResults(true);
    EXPECT_EQ(appBarTitle(), QStringLiteral("Result"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Check"));
    EXPECT_EQ(texts("resultTabText"), (QStringList{QStringLiteral("Valid 3"), QStringLiteral("All"),
                                                   QStringLiteral("Invalid 2")}));
    EXPECT_EQ(visibleAll("resultCheckProxyWidget").size(), 5);
    EXPECT_EQ(texts("resultCheckTime").first(), QStringLiteral("1.23 sec"));
    EXPECT_EQ(texts("resultAnonymity").first(), QStringLiteral("High"));
    EXPECT_EQ(texts("resultInvalid"), (QStringList{QStringLiteral("Invalid"), QStringLiteral("Invalid")}));

    harness.click(inside(item("resultTab0"), "resultTabTap"));
    settle();
    EXPECT_EQ(texts("resultHost"), (QStringList{QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.3"),
                                                QStringLiteral("10.0.0.5")}));
    harness.click(inside(item("resultTab2"), "resultTabTap"));
    settle();
    EXPECT_EQ(texts("resultHost"), (QStringList{QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.4")}));

    // The page works on what it took; closing it drops the store's results.
    settings.checkResultProxyList = {checked("10.9.9.9", true)};
    settings.publish();
    settle();
    EXPECT_EQ(texts("resultHost").size(), 2);
    close();
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("clearResultCheckProxy")});
}

TEST_F(CheckerScreensTest, ResultsFromTheProxyDetailsHaveNoTabs)
{
    setLanguage("ru");
    settings.checkResultProxyList = {checked("10.0.0.1", true, 1994, ProxyAnonymityLevel::medium, TypeProxyEnum::http)};
    loadResults(false);
    EXPECT_FALSE(shown("resultTabBar"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Назад"));
    EXPECT_EQ(texts("resultCheckTime"), QStringList{QStringLiteral("1.99 сек")});
    EXPECT_EQ(texts("resultAnonymity"), QStringList{QStringLiteral("Средняя")});
    EXPECT_TRUE(shown("resultProtocol"));
}

TEST_F(CheckerScreensTest, ResultsOfAFailedCheckAreEmptyWithZeroCounts)
{
    loadResults(true);
    EXPECT_EQ(texts("resultTabText"), (QStringList{QStringLiteral("Valid 0"), QStringLiteral("All"),
                                                   QStringLiteral("Invalid 0")}));
    EXPECT_TRUE(visibleAll("resultCheckProxyWidget").isEmpty());
}

TEST_F(CheckerScreensTest, DesktopSpeedTestSelectsAndMeasures)
{
    proxies.proxyList = {purchased(1, "203.0.113.1"), purchased(2, "203.0.113.2")};
    loadCheckSpeed();
    EXPECT_FALSE(shown("toolPageAppBar"));
    EXPECT_TRUE(shown("checkSpeedFilter"));
    ASSERT_EQ(visibleAll("proxyListItem").size(), 2);
    // Nothing selected: no button on the desktop.
    EXPECT_FALSE(shown("checkSpeedButton"));

    harness.click(inside(visibleAll("proxyListItem").at(1), "proxyListCardTap"));
    settle();
    EXPECT_EQ(proxies.calls, QStringList{QStringLiteral("changeSelected:2")});
    ASSERT_TRUE(shown("checkSpeedButton"));
    EXPECT_TRUE(inside(visibleAll("proxyListItem").at(1), "proxyRowCheckmark")->isVisible());
    EXPECT_FALSE(inside(visibleAll("proxyListItem").at(0), "proxyRowCheckmark")->isVisible());
    EXPECT_EQ(inside(item("checkSpeedButton"), "buttonLabel")->property("text").toString(),
              QStringLiteral("Check selected (1)"));

    clickButton("checkSpeedButton");
    EXPECT_EQ(settings.calls, QStringList{QStringLiteral("checkSpeed")});
    ASSERT_EQ(settings.measuredProxies.size(), 1);
    EXPECT_EQ(settings.measuredProxies[0].id, 2);
    settings.finishCheckSpeed();
    settle();
    EXPECT_EQ(settings.calls.last(), QStringLiteral("open:/check_speed:resultCheckSpeed"));

    // The desktop keeps the selection when the page closes.
    close();
    EXPECT_EQ(proxies.selectedProxyList.size(), 1);
}

TEST_F(CheckerScreensTest, SpeedTestShowsPlaceholdersWhileTheProxiesLoad)
{
    proxies.isInitProxy = true;
    loadCheckSpeed();
    EXPECT_FALSE(visibleAll("shimmer").isEmpty());
    EXPECT_TRUE(visibleAll("proxyListItem").isEmpty());
}

TEST_F(CheckerScreensTest, PhoneSpeedTestKeepsItsButtonAndClearsTheSelectionOnClose)
{
    usePhoneLayout();
    setLanguage("ru");
    proxies.proxyList = {purchased(1, "203.0.113.1")};
    loadCheckSpeed();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Проверка скорости"));
    ASSERT_TRUE(shown("checkSpeedButton"));
    EXPECT_EQ(inside(item("checkSpeedButton"), "buttonLabel")->property("text").toString(),
              QStringLiteral("Проверить выбранные (0)"));
    // Nothing selected: the button is there but does nothing.
    clickButton("checkSpeedButton");
    settle();
    EXPECT_TRUE(settings.calls.isEmpty());

    harness.click(inside(item("proxyListItem"), "proxyListCardTap"));
    settle();
    EXPECT_EQ(proxies.selectedProxyList.size(), 1);
    close();
    EXPECT_TRUE(proxies.selectedProxyList.isEmpty());
    EXPECT_EQ(proxies.calls.last(), QStringLiteral("clearSelected"));
}

TEST_F(CheckerScreensTest, SpeedResultsShowGradedValues)
{
    domain::CheckResultSpeedModel fast;
    fast.proxy = purchased(1, "203.0.113.1");
    fast.latencyMs = 42;
    fast.downloadMbps = 150.0;
    fast.uploadMbps = 4.99;
    domain::CheckResultSpeedModel unmeasured;
    unmeasured.proxy = purchased(2, "203.0.113.2");
    settings.checkResultSpeedList = {fast, unmeasured};
    load("ResultCheckSpeedScreen { settingsStore: host.settingsStore }");
    EXPECT_EQ(appBarTitle(), QStringLiteral("Result"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Check"));
    ASSERT_EQ(visibleAll("speedResultWidget").size(), 2);

    QQuickItem *first = visibleAll("speedResultWidget").first();
    const auto meter = [&](QQuickItem *card, const char *row) { return inside(card, row); };
    EXPECT_EQ(textOf(inside(meter(first, "speedPing"), "speedMeterValue")), QStringLiteral("42 ms"));
    EXPECT_EQ(meter(first, "speedPing")->property("grade").toString(), QStringLiteral("good"));
    EXPECT_EQ(textOf(inside(meter(first, "speedDownload"), "speedMeterValue")), QStringLiteral("150.00 Mbit/s"));
    EXPECT_DOUBLE_EQ(meter(first, "speedDownload")->property("fraction").toDouble(), 1.0);
    EXPECT_EQ(meter(first, "speedUpload")->property("grade").toString(), QStringLiteral("bad"));

    QQuickItem *second = visibleAll("speedResultWidget").at(1);
    EXPECT_EQ(textOf(inside(meter(second, "speedPing"), "speedMeterValue")), QStringLiteral("Not measured"));
    EXPECT_EQ(meter(second, "speedPing")->property("grade").toString(), QStringLiteral("bad"));
    // Leaving the page keeps the results.
    close();
    EXPECT_EQ(settings.checkResultSpeedList.size(), 2);
}

