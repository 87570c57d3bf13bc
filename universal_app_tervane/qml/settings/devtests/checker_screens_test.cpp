// The proxy checker and the speed test: the input parser, the formatter of their values, and the
// four pages over the program's own stores (its container and shells over the fake web API, the
// checks measuring through loopback proxies on the fake clock): input, results with and without
// tabs, the selection in both layouts, the speed results, in both languages. Any QML warning fails
// a view test.
#include "app/design/design_system.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/check_proxy_parser.h"
#include "app/logic/settings/settings_store.h"
#include "testing/program/program_view_test.h"
#include "qml/settings/checker_format.h"
#include "shared/async/spawn.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/wire_proxy.h"
#include "testing/fake_proxies/clock_driver.h"
#include "testing/fake_proxies/fake_http_proxy.h"
#include "testing/fake_proxies/fake_ip_echo_service.h"
#include "testing/fake_proxies/fake_socks5_proxy.h"
#include "testing/fake_proxies/fake_speed_test_service.h"
#include "testing/fake_proxies/loopback_tls.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"
#include "testing/support/test_environment.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// These imports link the static QML plugins into the test program. Without them the linker may
// drop a plugin, and the QML imports written in load() would then fail at run time.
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
using tervane::testing::FakeFault;
using tervane::testing::FakeHttpProxy;
using tervane::testing::FakeSocks5Proxy;
using tervane::testing::FakeWebApi;
using tervane::testing::processPostedEvents;
using namespace std::chrono_literals;

namespace {

// Flattens parsed proxies into one line, so that a test case can give its expected result as plain
// text: host|port, or host|port|user|password, joined by commas. The password is looked at only
// when there is a user name.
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

// Builds a result by hand for the formatter tests, with no check behind it. The port is the same
// for each result, so the tests tell them apart by host.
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

} // namespace

// --- the input parser ---

TEST(CheckProxyParserTest, KeepsTheTwoFormatsAndSkipsTheRest)
{
    // One input and the describe() form expected of it; the name only labels a failure.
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
    // The single-entry parser follows the same rule on parts and answers three of them with no
    // value. Blanks around a whole entry do no harm, as the next check shows.
    EXPECT_FALSE(app::parseSingleCheckProxy(QStringLiteral("a:1:b")).has_value());
    EXPECT_EQ(describe({*app::parseSingleCheckProxy(QStringLiteral("  a:1  "))}), QStringLiteral("a|1"));
}

// --- the formatter ---

TEST(CheckerFormatTest, ResponseTimeReadsAsSecondsWithTwoDecimals)
{
    const CheckerFormat format;
    // The values sit around the rounding: 1.994 goes down to 1.99 and 1.999 up to 2.00. The last
    // one shows that long times stay in seconds.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0.00 sec"}, {1234, "1.23 sec"}, {1999, "2.00 sec"}, {1994, "1.99 sec"}, {15000, "15.00 sec"}};
    for (const auto &[ms, expected] : cases)
        EXPECT_EQ(format.responseTimeText(ms, QStringLiteral("en")), QString::fromLatin1(expected)) << ms;
    EXPECT_EQ(format.responseTimeText(1234, QStringLiteral("ru")), QStringLiteral("1.23 сек"));
}

TEST(CheckerFormatTest, GradesFollowTheThresholds)
{
    // Both sides of each limit are tested, because the limits belong to the better grade: 100 is
    // still good and 300 still normal.
    const std::pair<qint64, Grade> pings[] = {
        {0, Grade::good}, {100, Grade::good}, {101, Grade::normal}, {300, Grade::normal}, {301, Grade::bad},
        // Not measured is never good.
        {-1, Grade::bad}};
    for (const auto &[ms, grade] : pings)
        EXPECT_EQ(CheckerFormat::pingGrade(ms), grade) << ms;
    // Rates grade the other way round from ping: more is better, and a value exactly on a limit
    // has reached the higher grade.
    const std::pair<double, Grade> downloads[] = {
        {60, Grade::good}, {59.99, Grade::normal}, {10, Grade::normal}, {9.99, Grade::bad}, {0, Grade::bad}};
    for (const auto &[rate, grade] : downloads)
        EXPECT_EQ(CheckerFormat::downloadGrade(rate), grade) << rate;
    // Differs from the download table only in the lower limit, 5 in place of 10.
    const std::pair<double, Grade> uploads[] = {
        {60, Grade::good}, {59.99, Grade::normal}, {5, Grade::normal}, {4.99, Grade::bad}};
    for (const auto &[rate, grade] : uploads)
        EXPECT_EQ(CheckerFormat::uploadGrade(rate), grade) << rate;
}

TEST(CheckerFormatTest, BarsFillInProportionAndClamp)
{
    const CheckerFormat format;
    // The ping bar is full at 600 ms, so 300 fills half of it, 900 is cut to full, and the
    // unmeasured -1 is raised to an empty bar instead of a negative width.
    EXPECT_DOUBLE_EQ(format.pingFraction(300), 0.5);
    EXPECT_DOUBLE_EQ(format.pingFraction(900), 1.0);
    EXPECT_DOUBLE_EQ(format.pingFraction(-1), 0.0);
    EXPECT_DOUBLE_EQ(format.rateFraction(60), 0.5);
    EXPECT_DOUBLE_EQ(format.rateFraction(150), 1.0);
    EXPECT_EQ(format.pingText(42, QStringLiteral("en")), QStringLiteral("42 ms"));
    EXPECT_EQ(format.pingText(-1, QStringLiteral("en")), QStringLiteral("Not measured"));
    EXPECT_EQ(format.pingText(-1, QStringLiteral("ru")), QStringLiteral("Не измерено"));
    // The double nearest to 12.345 lies slightly above it, so two decimals give 12.35.
    EXPECT_EQ(format.rateText(12.345), QStringLiteral("12.35 Mbit/s"));
    EXPECT_EQ(format.checkSelectedText(2, QStringLiteral("en")), QStringLiteral("Check selected (2)"));
    EXPECT_EQ(format.checkSelectedText(0, QStringLiteral("ru")), QStringLiteral("Проверить выбранные (0)"));
}

TEST(CheckerFormatTest, TabsSplitWorkingFromFailedInOrder)
{
    const CheckerFormat format;
    // Working and failed results alternate, so a filter that regrouped or reordered them would not
    // give "a,c,e" and "b,d".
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
    // The count of 5 is passed but must not show, as this tab has no number.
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

namespace {

// A purchased proxy of the account in its wire form, reached on loopback at these ports.
shared::Json loopbackProxy(qint64 id, quint16 portHttp, quint16 portSocks5)
{
    // The user name and password must stay equal to the credentials SetUp() gives the SOCKS5
    // proxy; otherwise a measurement through that proxy would be refused at login.
    return tervane::testing::wireProxy({.id = id,
                                        .ip = "127.0.0.1",
                                        .portHttp = portHttp,
                                        .portSocks5 = portSocks5,
                                        .username = "user",
                                        .password = "secret",
                                        .dateStart = "2025-10-01T08:00:00.000Z",
                                        .dateEnd = "2030-01-01T08:00:00.000Z"});
}

// A loopback port where nothing listens: a probe through it is refused at once.
quint16 closedPort()
{
    // Port 0 lets the system choose a free port. The number is read before the server is destroyed
    // on return, and from then on nothing listens there.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    return server.serverPort();
}

class CheckerScreensTest : public tervane::testing::ProgramViewTest {
protected:
    // The same size as the host item in load(), so the page fills the window.
    CheckerScreensTest()
        : ProgramViewTest(QSize(480, 1000))
    {
    }

    // What the checks measure through and against; the proxies keep their time on the world's clock.
    FakeHttpProxy httpProxy{*clock};
    // Lets one list hold two working HTTP entries with different ports, of which only httpProxy is
    // given a delay.
    FakeHttpProxy otherHttpProxy{*clock};
    FakeSocks5Proxy socksProxy{*clock};
    // What this service reports about a request decides the anonymity level; a test changes its
    // options to get another level.
    tervane::testing::FakeIpEchoService echo;
    tervane::testing::FakeSpeedTestService speedService;
    // Read while the fixture is constructed, before SetUp() replaces the default, so that
    // TearDown() can put the earlier configuration back.
    QSslConfiguration savedTls = QSslConfiguration::defaultConfiguration();

    void SetUp() override
    {
        // Listening comes before anything else here, because the ports and addresses used below
        // and in the tests are those of listening servers. A failed assertion ends SetUp() at
        // once.
        ASSERT_TRUE(httpProxy.listen());
        ASSERT_TRUE(otherHttpProxy.listen());
        ASSERT_TRUE(socksProxy.listen());
        ASSERT_TRUE(echo.listen());
        ASSERT_TRUE(speedService.listen());
        // They answer a SOCKS greeting at once, as strict proxies do: no wait to tell the type.
        httpProxy.options.rejectGarbage = true;
        otherHttpProxy.options.rejectGarbage = true;
        // The same pair as in loopbackProxy(). A test that types its own credentials has to
        // replace it first.
        socksProxy.options.credentials = std::pair{QStringLiteral("user"), QStringLiteral("secret")};
        // The program measures against the stand-ins, whose certificate is the loopback one.
        tervane::testing::setTestEnvironment("TERVANE_IP_ECHO_URL", echo.address().toUtf8());
        tervane::testing::setTestEnvironment("TERVANE_SPEED_TEST_URL", speedService.address().toUtf8());
        tervane::testing::setTestEnvironment("TERVANE_LATENCY_PROBE_URL", speedService.address().toUtf8());
        // The default TLS configuration belongs to the whole process and not to this fixture,
        // which is why TearDown() has to restore it.
        QSslConfiguration::setDefaultConfiguration(tervane::testing::LoopbackTls::clientConfiguration());
    }

    void TearDown() override
    {
        // The order matters: the pages hold the stores as properties, so the views close before
        // the world does. The TLS default and the addresses are restored last, when the program
        // that used them is closed.
        closeViews();
        closeWorld();
        QSslConfiguration::setDefaultConfiguration(savedTls);
        tervane::testing::clearTestEnvironment("TERVANE_IP_ECHO_URL");
        tervane::testing::clearTestEnvironment("TERVANE_SPEED_TEST_URL");
        tervane::testing::clearTestEnvironment("TERVANE_LATENCY_PROBE_URL");
    }

    // The sample account signed in; with `proxies`, those are its purchased proxies.
    void start(const QList<shared::Json> &proxies = {})
    {
        // A fatal assertion leaves only the function it stands in. The wrapper here, and the one
        // around each call of start(), pass the failure on, so that a test does not go on without
        // a signed-in program.
        ASSERT_NO_FATAL_FAILURE(openSignedIn([proxies](FakeWebApi &server) {
            if (proxies.isEmpty())
                return;
            // Taken by reference, because the edits must reach the fake server's own state.
            auto &area = server.state().area<tervane::testing::FakeProxyArea>();
            // The sample proxies go first, so that the account holds just the given ones, in the
            // given order; the tests count rows and pick them by position.
            area.proxies.clear();
            for (const shared::Json &proxy : proxies)
                area.proxies.append(tervane::testing::FakeProxyEntry{QStringLiteral("active"), proxy});
        }));
    }

    [[nodiscard]] app::SettingsStore *settings() { return stores().settingsStore(); }
    [[nodiscard]] app::ProxyStore *proxies() { return stores().proxyStore(); }
    [[nodiscard]] QString location() const { return router()->location(); }

    // Runs the checks: the network settles, then the clock moves to its next deadline (a proxy's
    // late answer, a time limit), until `done` holds.
    void runChecksUntil(const std::function<bool()> &done)
    {
        // The condition is asked after the network has settled and before the clock moves, so no
        // time passes once it holds. The step limit ends a check that keeps scheduling work
        // without ever finishing.
        for (int step = 0; step < 5000; ++step) {
            tervane::testing::settleNetwork();
            if (done())
                break;
            // With no deadline left and the network quiet, nothing could still make the condition
            // true, so the test fails here at once.
            ASSERT_TRUE(clock->advanceToNext()) << "the checks stalled with nothing scheduled";
        }
        // Catches the loop that used up its steps, which ends without any failure of its own.
        ASSERT_TRUE(done());
        settle();
    }

    // Qt holds back deleteLater() until control returns to a suitable event loop, so the deletions
    // are sent by hand. The first pass removes what is already marked, the second what the harness
    // marked while settling. Tests that expect an item to be gone, such as an unmarked row's
    // checkmark, rely on this.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        harness.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    // A test that does not call this gets the desktop layout.
    void usePhoneLayout() { app::setDesignSystemFormFactor(harness.engine(), false); }

    // The page inside a loader, so a test can close it (shown = false).
    QQuickItem *load(const char *page)
    {
        // The page text is pasted in as the loader's component, written inside the host item. It
        // can therefore reach the id "host", and each page passed in binds its stores through
        // host.settingsStore and host.proxyStore.
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Shell\nimport Tervane.Settings\n"
                                          "Item {\n id: host\n property SettingsStore settingsStore\n"
                                          " property ProxyStore proxyStore\n"
                                          " property bool shown: true\n width: 480\n height: 1000\n"
                                          " Loader {\n  objectName: \"pageLoader\"\n  anchors.fill: parent\n"
                                          "  active: host.shown\n  sourceComponent: ")
                               + page + "\n }\n}\n";
        QQuickItem *root =
            harness.loadInline(qml, {{QStringLiteral("settingsStore"), QVariant::fromValue<QObject *>(settings())},
                                     {QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(proxies())}});
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        settle();
        return root;
    }
    QQuickItem *loadCheckProxy() { return load("CheckProxyScreen { settingsStore: host.settingsStore }"); }
    // With withState the page has the tab bar; without it the page shows the plain list.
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
        // Turning the loader off destroys the page but leaves the host item and the stores alive,
        // so a test can look at what closing did to them. The destruction is deferred, hence the
        // settle.
        harness.root()->setProperty("shown", false);
        settle();
    }

    // Checks the typed list through the program, as the checker page does, until it has ended.
    void checkInStore(const QString &typed)
    {
        // The wait ends the first time the loading flag is found down, so it relies on
        // checkProxy() having raised it by then.
        settings()->checkProxy(app::parseMultipleCheckProxies(typed));
        runChecksUntil([this] { return !settings()->isLoadingCheckProxy(); });
    }
    [[nodiscard]] QString at(quint16 port) const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    // Any visible one: a hidden app bar still holds its own copy of a trailing control.
    bool shown(const char *objectName)
    {
        const QList<QQuickItem *> found = harness.findAll(QString::fromLatin1(objectName));
        return std::any_of(found.begin(), found.end(), [](QQuickItem *item) { return item->isVisible(); });
    }
    QStringList texts(const char *objectName)
    {
        QStringList found;
        // Hidden items are left out, so the list holds just what a user would see; the tests
        // compare its order too.
        for (QQuickItem *each : visibleAll(objectName))
            found << textOf(each);
        return found;
    }
    void clickButton(const char *objectName) { harness.click(inside(item(objectName), "buttonTapArea")); }
    QString appBarTitle()
    {
        // The text item sits behind the title's "item" property, so it is fetched from there and
        // not read from the title itself.
        QQuickItem *title = inside(item("toolPageAppBar"), "appBarTitle");
        QQuickItem *text = title ? title->property("item").value<QQuickItem *>() : nullptr;
        return textOf(text);
    }
    // Empty both for a bar without a back text and for no bar at all; a test that expects it empty
    // checks the title first.
    QString appBarBackText()
    {
        QQuickItem *bar = item("toolPageAppBar");
        return bar ? bar->property("leadingText").toString() : QString();
    }
};

} // namespace

TEST_F(CheckerScreensTest, CheckerSendsTheParsedProxiesAndOpensTheResultsWhenDone)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The harness loads the page, not the router, so the route is set by hand to give the page's
    // own navigation its starting point.
    router()->go(QStringLiteral("/check_proxy"));
    // The HTTP proxy takes its time to open the tunnel, on the fake clock.
    httpProxy.options.answerDelay = 1234ms;
    // Replaces the pair from SetUp(), so the proxy accepts only what is typed below and a login
    // proves that the typed credentials were sent.
    socksProxy.options.credentials = std::pair{QStringLiteral("bob"), QStringLiteral("pw")};
    // Three entries: a bare HTTP one, a SOCKS5 one with credentials, and "host-only", which has no
    // port and is dropped by the parser. Hence two results later.
    const QString typed =
        at(httpProxy.port()) + QStringLiteral(",\n") + at(socksProxy.port()) + QStringLiteral(":bob:pw host-only");
    // Set before the page loads, so the field has to pick up the text from the store.
    settings()->setCheckProxyControllerText(typed);
    loadCheckProxy();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Proxy check"));
    EXPECT_EQ(appBarBackText(), QString());
    EXPECT_EQ(item("checkProxyField")->property("currentText").toString(), typed);

    clickButton("checkProxySend");
    // The flag must be up as soon as the click returns, before any event is handled; the spinner
    // below is looked at only after a settle.
    EXPECT_TRUE(settings()->isLoadingCheckProxy());
    settle();
    EXPECT_TRUE(inside(item("checkProxySend"), "buttonSpinner")->isVisible());
    // The results open only once the check has ended.
    tervane::testing::settleNetwork();
    // The clock has not moved yet, so the proxy's 1234 ms delay is still running and the check
    // cannot have ended, however quiet the network is.
    EXPECT_EQ(location(), QStringLiteral("/check_proxy"));
    runChecksUntil([this] { return !settings()->isLoadingCheckProxy(); });
    EXPECT_EQ(location(), QStringLiteral("/check_proxy/result_check_proxy"));
    // What was parsed was checked, in order; the entry without a port was not.
    const auto &results = settings()->checkResultProxyList();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].port, qint64(httpProxy.port()));
    EXPECT_TRUE(results[0].isWorking);
    EXPECT_EQ(results[1].port, qint64(socksProxy.port()));
    EXPECT_TRUE(results[1].isWorking);
    ASSERT_FALSE(socksProxy.authAttempts().isEmpty());
    EXPECT_EQ(socksProxy.authAttempts().last().username, QByteArray("bob"));
    EXPECT_EQ(socksProxy.authAttempts().last().password, QByteArray("pw"));

    // Going on keeps the text; closing the page empties it.
    EXPECT_FALSE(settings()->checkProxyControllerText().isEmpty());
    close();
    EXPECT_TRUE(settings()->checkProxyControllerText().isEmpty());
}

TEST_F(CheckerScreensTest, CheckerWithNothingParsedDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start());
    router()->go(QStringLiteral("/check_proxy"));
    // Separators alone parse to an empty list, so the field is not empty but there is nothing to
    // check.
    settings()->setCheckProxyControllerText(QStringLiteral(" ,\n, "));
    loadCheckProxy();
    // Connected before the click to count changes: a flag that went up and straight down again
    // would not be seen by reading it afterwards.
    QSignalSpy checking(settings(), &app::SettingsStore::isLoadingCheckProxyChanged);
    clickButton("checkProxySend");
    settle();
    processPostedEvents();
    EXPECT_EQ(checking.count(), 0);
    EXPECT_EQ(location(), QStringLiteral("/check_proxy"));
}

TEST_F(CheckerScreensTest, CheckerFieldWritesItsTextToTheStore)
{
    ASSERT_NO_FATAL_FAILURE(start());
    loadCheckProxy();
    // Keys go to the item with active focus, so the inner input is taken from the field and
    // focused before typing.
    QQuickItem *input = item("checkProxyField")->property("inputItem").value<QQuickItem *>();
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    harness.typeText(QStringLiteral("9.9.9.9:3128"));
    settle();
    EXPECT_EQ(settings()->checkProxyControllerText(), QStringLiteral("9.9.9.9:3128"));
}

TEST_F(CheckerScreensTest, CheckerTextsInBothLanguages)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Russian is set before the page loads and English while it is open, so both the first texts
    // and their update in place are covered.
    setLanguage("ru");
    loadCheckProxy();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Проверка прокси"));
    EXPECT_EQ(inside(item("checkProxySend"), "buttonLabel")->property("text").toString(), QStringLiteral("Отправить"));
    // The endings differ on purpose, PASW here and PASSWORD in English, which tells the two hints
    // apart.
    EXPECT_TRUE(textOf(item("checkProxyHint")).endsWith(u"IP:PORT:LOGIN:PASW"));
    setLanguage("en");
    settle();
    EXPECT_TRUE(textOf(item("checkProxyHint")).endsWith(u"IP:PORT:LOGIN:PASSWORD"));
    EXPECT_TRUE(textOf(inside(item("checkProxyFeatures"), "checkProxyFeaturesText")).endsWith(u"High\u2011speed checking"));
}

TEST_F(CheckerScreensTest, ResultsWithTabsCountAndFilter)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // Working through the HTTP proxy in 1.234 s, with nothing that gives the proxy away: high
    // anonymity; two entries with ports that no proxy has; working through SOCKS5; working
    // through the other HTTP proxy.
    httpProxy.options.answerDelay = 1234ms;
    const QString first = QString::number(httpProxy.port());
    const QString socks = QString::number(socksProxy.port());
    const QString other = QString::number(otherHttpProxy.port());
    // Working and failing entries alternate. Ports 0 and 70000 pass the parser, which takes a port
    // as typed, but lie outside 1 to 65535 and cannot be connected to. That makes the counts 3
    // valid and 2 invalid.
    checkInStore(at(httpProxy.port()) + QStringLiteral(" 127.0.0.1:0 ") + at(socksProxy.port())
                 + QStringLiteral(":user:secret 127.0.0.1:70000 ") + at(otherHttpProxy.port()));
    ASSERT_EQ(settings()->checkResultProxyList().size(), 5);
    loadResults(true);
    EXPECT_EQ(appBarTitle(), QStringLiteral("Result"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Check"));
    EXPECT_EQ(texts("resultTabText"), (QStringList{QStringLiteral("Valid 3"), QStringLiteral("All"),
                                                   QStringLiteral("Invalid 2")}));
    // The page opens on the all tab, the middle one, with the five entries in it.
    EXPECT_EQ(visibleAll("resultCheckProxyWidget").size(), 5);
    // The first row is the delayed proxy, as results keep the typed order: 1234 ms reads "1.23
    // sec".
    EXPECT_EQ(texts("resultCheckTime").first(), QStringLiteral("1.23 sec"));
    EXPECT_EQ(texts("resultAnonymity").first(), QStringLiteral("High"));
    EXPECT_EQ(texts("resultInvalid"), (QStringList{QStringLiteral("Invalid"), QStringLiteral("Invalid")}));

    // The tab names count from the left as displayed: 0 is valid, 1 is all and 2 is invalid.
    harness.click(inside(item("resultTab0"), "resultTabTap"));
    settle();
    EXPECT_EQ(texts("resultPort"), (QStringList{first, socks, other}));
    harness.click(inside(item("resultTab2"), "resultTabTap"));
    settle();
    EXPECT_EQ(texts("resultPort"), (QStringList{QStringLiteral("0"), QStringLiteral("70000")}));

    // The page works on what it took; closing it drops the store's results.
    checkInStore(at(otherHttpProxy.port()));
    ASSERT_EQ(settings()->checkResultProxyList().size(), 1);
    // These are still the two invalid rows of the first check, although the store now holds a
    // single, newer result.
    EXPECT_EQ(texts("resultPort").size(), 2);
    close();
    EXPECT_TRUE(settings()->checkResultProxyList().isEmpty());
}

TEST_F(CheckerScreensTest, ResultsFromTheProxyDetailsHaveNoTabs)
{
    ASSERT_NO_FATAL_FAILURE(start());
    setLanguage("ru");
    // An empty "Via" from the echo service: the proxy forwards, but says nothing of the client.
    echo.options.via = {QByteArray()};
    // Just under the rounding point: 1.994 s must read 1.99 and not 2.00.
    httpProxy.options.answerDelay = 1994ms;
    checkInStore(at(httpProxy.port()));
    loadResults(false);
    // Without the tabs the page also takes the general back text, in place of the checker's
    // "Check".
    EXPECT_FALSE(shown("resultTabBar"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Назад"));
    EXPECT_EQ(texts("resultCheckTime"), QStringList{QStringLiteral("1.99 сек")});
    EXPECT_EQ(texts("resultAnonymity"), QStringList{QStringLiteral("Средняя")});
    EXPECT_TRUE(shown("resultProtocol"));
}

TEST_F(CheckerScreensTest, ResultsOfAFailedCheckAreEmptyWithZeroCounts)
{
    // Nothing checked, nothing found: the store holds no results.
    ASSERT_NO_FATAL_FAILURE(start());
    // Guards the premise: a result left in the store would make the zero counts below fail for
    // another reason.
    ASSERT_TRUE(settings()->checkResultProxyList().isEmpty());
    loadResults(true);
    EXPECT_EQ(texts("resultTabText"), (QStringList{QStringLiteral("Valid 0"), QStringLiteral("All"),
                                                   QStringLiteral("Invalid 0")}));
    EXPECT_TRUE(visibleAll("resultCheckProxyWidget").isEmpty());
}

TEST_F(CheckerScreensTest, DesktopSpeedTestSelectsAndMeasures)
{
    // Neither proxy can be reached, which is enough here: the test looks at which proxy was
    // measured and not at the values.
    const quint16 closed = closedPort();
    ASSERT_NO_FATAL_FAILURE(start({loopbackProxy(1, closed, closed), loopbackProxy(2, closed, closed)}));
    router()->go(QStringLiteral("/check_speed"));
    loadCheckSpeed();
    EXPECT_FALSE(shown("toolPageAppBar"));
    EXPECT_TRUE(shown("checkSpeedFilter"));
    ASSERT_EQ(visibleAll("proxyListItem").size(), 2);
    // Nothing selected: no button on the desktop.
    EXPECT_FALSE(shown("checkSpeedButton"));

    // The second row is clicked and not the first, so that id 2 proves the choice came from the
    // click.
    harness.click(inside(visibleAll("proxyListItem").at(1), "proxyListCardTap"));
    settle();
    ASSERT_EQ(proxies()->selectedProxyList().size(), 1);
    EXPECT_EQ(proxies()->selectedProxyList().first().id, 2);
    ASSERT_TRUE(shown("checkSpeedButton"));
    EXPECT_TRUE(inside(visibleAll("proxyListItem").at(1), "proxyRowCheckmark")->isVisible());
    // A row's checkmark is built when the row is marked: the other row has none.
    EXPECT_EQ(inside(visibleAll("proxyListItem").at(0), "proxyRowCheckmark"), nullptr);
    EXPECT_EQ(inside(item("checkSpeedButton"), "buttonLabel")->property("text").toString(),
              QStringLiteral("Check selected (1)"));

    clickButton("checkSpeedButton");
    // Checked right after the click, since the wait on the next line would also end if no
    // measurement had started.
    EXPECT_TRUE(settings()->isLoadingCheckSpeed());
    runChecksUntil([this] { return !settings()->isLoadingCheckSpeed(); });
    ASSERT_EQ(settings()->checkResultSpeedList().size(), 1);
    EXPECT_EQ(settings()->checkResultSpeedList().first().proxy.id, 2);
    // A measurement that could not reach its proxy still yields a result and opens the results
    // page.
    EXPECT_EQ(location(), QStringLiteral("/check_speed/result_check_speed"));

    // The desktop keeps the selection when the page closes.
    close();
    EXPECT_EQ(proxies()->selectedProxyList().size(), 1);
}

TEST_F(CheckerScreensTest, SpeedTestShowsPlaceholdersWhileTheProxiesLoad)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The proxies load again, held at their first request.
    api.addFault(FakeFault::held().on(QStringLiteral("GET"), QStringLiteral("/proxies")).count(1));
    // Started without waiting for it, because its first request is held and would not return
    // before releaseHeld().
    shared::spawn(locator().get<app::ProxyService>()->init(false));
    // Both are needed before the page loads: the request has reached the server and is held there,
    // and the store reports that it is loading.
    ASSERT_TRUE(answered([&] { return api.heldCount() == 1 && proxies()->isInitProxy(); }));
    loadCheckSpeed();
    EXPECT_FALSE(visibleAll("shimmer").isEmpty());
    EXPECT_TRUE(visibleAll("proxyListItem").isEmpty());
    // Releasing the request and waiting for the end lets the load finish before the fixture is
    // taken down.
    api.releaseHeld();
    ASSERT_TRUE(settleUntil([&] { return !proxies()->isInitProxy(); }));
}

TEST_F(CheckerScreensTest, PhoneSpeedTestKeepsItsButtonAndClearsTheSelectionOnClose)
{
    const quint16 closed = closedPort();
    ASSERT_NO_FATAL_FAILURE(start({loopbackProxy(1, closed, closed)}));
    router()->go(QStringLiteral("/check_speed"));
    // The layout is set before the page is built. Unlike the desktop, the phone shows its button
    // with nothing selected, counting 0.
    usePhoneLayout();
    setLanguage("ru");
    loadCheckSpeed();
    EXPECT_EQ(appBarTitle(), QStringLiteral("Проверка скорости"));
    ASSERT_TRUE(shown("checkSpeedButton"));
    EXPECT_EQ(inside(item("checkSpeedButton"), "buttonLabel")->property("text").toString(),
              QStringLiteral("Проверить выбранные (0)"));
    // Nothing selected: the button is there but does nothing.
    QSignalSpy checking(settings(), &app::SettingsStore::isLoadingCheckSpeedChanged);
    clickButton("checkSpeedButton");
    settle();
    processPostedEvents();
    EXPECT_EQ(checking.count(), 0);
    EXPECT_EQ(location(), QStringLiteral("/check_speed"));

    // The row item is kept across the three clicks, but its checkmark is looked up afresh each
    // time, because an earlier pointer would dangle once the mark is destroyed.
    QQuickItem *row = item("proxyListItem");
    harness.click(inside(row, "proxyListCardTap"));
    settle();
    EXPECT_EQ(proxies()->selectedProxyList().size(), 1);
    EXPECT_NE(inside(row, "proxyRowCheckmark"), nullptr);
    // Unmarked, the row lets its checkmark go; marked again, it builds it anew.
    harness.click(inside(row, "proxyListCardTap"));
    settle();
    EXPECT_TRUE(proxies()->selectedProxyList().isEmpty());
    EXPECT_EQ(inside(row, "proxyRowCheckmark"), nullptr);
    harness.click(inside(row, "proxyListCardTap"));
    settle();
    ASSERT_NE(inside(row, "proxyRowCheckmark"), nullptr);
    EXPECT_TRUE(inside(row, "proxyRowCheckmark")->isVisible());
    close();
    // The opposite of the desktop, where closing the page keeps the selection.
    EXPECT_TRUE(proxies()->selectedProxyList().isEmpty());
}

TEST_F(CheckerScreensTest, SpeedResultsShowGradedValues)
{
    // Measured through the SOCKS5 proxy, whose three replies take 14 ms each and which moves
    // 76 KiB per 125 ms (4.75 binary megabits a second); the other proxy cannot be reached.
    socksProxy.options.replyDelay = 14ms;
    // 125 ms is an eighth of a second, so 76 KiB becomes 608 KiB a second; times 8 bits and
    // divided by 1024 that is 4.75. It lies just under the upload limit of 5, where the grade
    // turns from normal to bad.
    socksProxy.options.throttle = tervane::testing::Throttle{76 * 1024, 125ms};
    const quint16 closed = closedPort();
    // Proxy 1 has a closed HTTP port and a live SOCKS5 port, so it can be measured only after the
    // protocol is changed below. Proxy 2 is closed on both.
    ASSERT_NO_FATAL_FAILURE(start({loopbackProxy(1, closed, socksProxy.port()), loopbackProxy(2, closed, closed)}));
    finish(settings()->changeProtocolAsync(TypeProxyEnum::socks));
    for (const domain::ProxyModel &proxy : proxies()->proxyList())
        proxies()->changeSelectedProxyList(proxy);
    settings()->checkSpeed(proxies()->selectedProxyList());
    runChecksUntil([this] { return !settings()->isLoadingCheckSpeed(); });
    ASSERT_EQ(settings()->checkResultSpeedList().size(), 2);

    load("ResultCheckSpeedScreen { settingsStore: host.settingsStore }");
    EXPECT_EQ(appBarTitle(), QStringLiteral("Result"));
    EXPECT_EQ(appBarBackText(), QStringLiteral("Check"));
    ASSERT_EQ(visibleAll("speedResultWidget").size(), 2);

    QQuickItem *first = visibleAll("speedResultWidget").first();
    const auto meter = [&](QQuickItem *card, const char *row) { return inside(card, row); };
    // Three replies of 14 ms make 42 ms, exact because the delays run on the fake clock, and well
    // inside the limit of 100 for good.
    EXPECT_EQ(textOf(inside(meter(first, "speedPing"), "speedMeterValue")), QStringLiteral("42 ms"));
    EXPECT_EQ(meter(first, "speedPing")->property("grade").toString(), QStringLiteral("good"));
    const domain::CheckResultSpeedModel &measured = settings()->checkResultSpeedList().first();
    // The expected text and bar fill are worked out from the store's own value, so this checks
    // that the page shows what was measured, and not how large the rate is.
    EXPECT_EQ(textOf(inside(meter(first, "speedDownload"), "speedMeterValue")),
              CheckerFormat().rateText(measured.downloadMbps));
    EXPECT_DOUBLE_EQ(meter(first, "speedDownload")->property("fraction").toDouble(),
                     CheckerFormat().rateFraction(measured.downloadMbps));
    // The throttle holds the rate under 5, so even the lower limit for uploads is missed.
    EXPECT_EQ(meter(first, "speedUpload")->property("grade").toString(), QStringLiteral("bad"));

    QQuickItem *second = visibleAll("speedResultWidget").at(1);
    // An unreachable proxy still gets its card; its ping is negative, which the formatter turns
    // into this text and the bad grade.
    EXPECT_EQ(textOf(inside(meter(second, "speedPing"), "speedMeterValue")), QStringLiteral("Not measured"));
    EXPECT_EQ(meter(second, "speedPing")->property("grade").toString(), QStringLiteral("bad"));
    // Leaving the page keeps the results.
    close();
    // The checker's results page drops its results on closing; this one leaves both in the store.
    EXPECT_EQ(settings()->checkResultSpeedList().size(), 2);
}
