// The developer screens: the mock form's check and the dialog's texts, the log model (masking,
// order, filters, the logger's limit), and the views over fake stores with the real navigation's
// sheets and dialogs: the developer dialog locked and unlocked, the connect tab's developer
// strip, the log sheet, the mock endpoint sheet and the log page. Any QML warning fails a view test.
#include "app/design/design_system.h"
#include "app/navigation/navigation_service.h"
#include "qml/settings/developer_format.h"
#include "testing/fake_stores/fake_developer_stores.h"
#include "qml/settings/log_history_model.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/support/fake_clock.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using app::DeveloperFormat;
using app::LogHistoryModel;
using shared::LogLevel;
using tervane::testing::FakeDebugStore;
using tervane::testing::FakeLogoStore;

// --- the mock form's check and the dialog's texts ---

TEST(DeveloperFormatTest, MockFieldsReportEveryWrongKeyInFormOrder)
{
    struct Case {
        const char *name;
        const char *ip, *http, *socks5, *user, *password;
        const char *expected;
    };
    const Case cases[] = {
        {"all good", "192.0.2.1", "1", "65535", "u", "p", ""},
        {"all empty", "", "", "", "", "", "Invalid: ip, port_http, port_socks5, username, password"},
        {"empty address and a bad SOCKS5 port", " ", "8080", "70000", "u", "p", "Invalid: ip, port_socks5"},
        {"HTTP port 0", "h", "0", "1", "u", "p", "Invalid: port_http"},
        {"HTTP port 65536", "h", "65536", "1", "u", "p", "Invalid: port_http"},
        {"an unreadable port counts as missing", "h", "80a", "1", "u", "p", "Invalid: port_http"},
        {"blanks around values are not values", "h", " 80 ", "1", "  ", "\t", "Invalid: username, password"},
    };
    const DeveloperFormat format;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format.invalidMockMessage(QString::fromUtf8(c.ip), QString::fromUtf8(c.http), QString::fromUtf8(c.socks5),
                                            QString::fromUtf8(c.user), QString::fromUtf8(c.password)),
                  QString::fromUtf8(c.expected));
    }
}

TEST(DeveloperFormatTest, ServerTextsFollowTheFlavour)
{
    const DeveloperFormat format;
    EXPECT_EQ(format.serverLine(true, QStringLiteral("en")), QStringLiteral("Current server: Production"));
    EXPECT_EQ(format.serverLine(false, QStringLiteral("ru")), QStringLiteral("Текущий сервер: Dev"));
    EXPECT_EQ(format.switchServerText(true, QStringLiteral("en")), QStringLiteral("Switch to Dev"));
    EXPECT_EQ(format.switchServerText(false, QStringLiteral("ru")), QStringLiteral("Переключить на Production"));
    EXPECT_EQ(format.logHeader(0), QStringLiteral("Logs  native:0"));
    EXPECT_EQ(format.masked(QStringLiteral("user=bob password=hunter2")), QStringLiteral("user=bob password=***"));
}

// --- the log model ---

class LogHistoryModelTest : public ::testing::Test {
protected:
    shared::AppLogger logger;

    void SetUp() override { logger.setConsoleOutput(false); }

    static QStringList messages(const LogHistoryModel &model)
    {
        QStringList found;
        for (int row = 0; row < model.rowCount(); ++row)
            found << model.data(model.index(row), LogHistoryModel::MessageRole).toString();
        return found;
    }
};

TEST_F(LogHistoryModelTest, ListsNewestFirstWithSecretsMasked)
{
    logger.write(LogLevel::info, QStringLiteral("first"));
    LogHistoryModel model(logger);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    logger.write(LogLevel::error, QStringLiteral(R"({"email":"a@b.c","password":"hunter2"})"));
    logger.writeError(QStringLiteral("boom"), QStringLiteral("Authorization: Bearer abc.def"), QStringLiteral("failed"));

    ASSERT_EQ(model.count(), 3);
    const QStringList shown = messages(model);
    EXPECT_TRUE(shown[0].startsWith(u"failed"));
    EXPECT_EQ(shown[1], QStringLiteral(R"({"email":"a@b.c","password":"***"})"));
    EXPECT_EQ(shown[2], QStringLiteral("first"));
    const QString trace = model.data(model.index(0), LogHistoryModel::StackTraceRole).toString();
    EXPECT_FALSE(trace.contains(u"abc.def")) << trace.toStdString();
    EXPECT_EQ(model.data(model.index(1), LogHistoryModel::LevelRole).toString(), QStringLiteral("ERROR"));
    EXPECT_EQ(model.data(model.index(1), LogHistoryModel::LevelNameRole).toString(), QStringLiteral("error"));
}

TEST_F(LogHistoryModelTest, FiltersByLevelAndFollowsNewRecords)
{
    LogHistoryModel model(logger);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    logger.write(LogLevel::info, QStringLiteral("i"));
    logger.write(LogLevel::warning, QStringLiteral("w"));
    logger.write(LogLevel::critical, QStringLiteral("c"));
    logger.write(LogLevel::verbose, QStringLiteral("v"));

    const std::pair<LogHistoryModel::Filter, QStringList> cases[] = {
        {LogHistoryModel::Filter::errors, {QStringLiteral("c")}},
        {LogHistoryModel::Filter::warnings, {QStringLiteral("w")}},
        {LogHistoryModel::Filter::info, {QStringLiteral("i")}},
        {LogHistoryModel::Filter::debug, {QStringLiteral("v")}},
        {LogHistoryModel::Filter::all, {QStringLiteral("v"), QStringLiteral("c"), QStringLiteral("w"), QStringLiteral("i")}},
    };
    for (const auto &[filter, expected] : cases) {
        model.setFilter(int(filter));
        EXPECT_EQ(messages(model), expected) << int(filter);
    }
    model.setFilter(int(LogHistoryModel::Filter::errors));
    logger.write(LogLevel::info, QStringLiteral("quiet"));
    logger.write(LogLevel::exception, QStringLiteral("loud"));
    EXPECT_EQ(messages(model), (QStringList{QStringLiteral("loud"), QStringLiteral("c")}));
}

TEST_F(LogHistoryModelTest, DropsWhatTheLoggerDropsAtItsLimit)
{
    for (qsizetype i = 0; i < shared::AppLogger::historyLimit; ++i)
        logger.write(LogLevel::info, QStringLiteral("r%1").arg(i));
    LogHistoryModel model(logger);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    logger.write(LogLevel::info, QStringLiteral("newest"));
    ASSERT_EQ(model.count(), shared::AppLogger::historyLimit);
    EXPECT_EQ(messages(model).first(), QStringLiteral("newest"));
    EXPECT_EQ(messages(model).last(), QStringLiteral("r1"));

    // A filtered view loses only the records it showed.
    model.setFilter(int(LogHistoryModel::Filter::errors));
    logger.write(LogLevel::error, QStringLiteral("e"));
    EXPECT_EQ(messages(model), QStringList{QStringLiteral("e")});
}

// --- the views ---

class DeveloperScreensTest : public ::testing::Test {
protected:
    // Outlive the harness: the views never see them go.
    FakeDebugStore debug;
    FakeLogoStore logo;
    QObject proxyStore;
    // The log page's logger and model, made by its test; they too outlive the view.
    std::unique_ptr<shared::AppLogger> pageLogger;
    std::unique_ptr<LogHistoryModel> pageHistory;
    tervane::testing::FakeClock clock;
    app::NavigationService navigation{clock};
    tervane::testing::QmlHarness harness{QSize(480, 1000)};

    // The overlay layer below stands for the root view that shows snack bars.
    void SetUp() override { navigation.setRootViewAttached(true); }
    void TearDown() override { EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join(u'\n').toStdString(); }

    // Closed pages, sheets and dialogs go by deferred deletion: let them go before looking.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        harness.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }

    // The views with the window's overlays, as the root view places them.
    QQuickItem *load(const char *view, QVariantMap extra = {})
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport Tervane.Shell\nimport Tervane.Settings\n"
                                          "Item {\n id: host\n property QtObject debugStore\n property QtObject logoStore\n"
                                          " property QtObject proxyStore\n property NavigationService navigation\n"
                                          " property var history: null\n width: 480\n height: 1000\n")
                               + view + "\n OverlayLayer { anchors.fill: parent; navigation: host.navigation }\n}\n";
        extra.insert(QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(&debug));
        extra.insert(QStringLiteral("logoStore"), QVariant::fromValue<QObject *>(&logo));
        extra.insert(QStringLiteral("proxyStore"), QVariant::fromValue<QObject *>(&proxyStore));
        extra.insert(QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation));
        QQuickItem *root = harness.loadInline(qml, extra);
        EXPECT_NE(root, nullptr) << harness.warnings().join(u'\n').toStdString();
        settle();
        return root;
    }
    QQuickItem *loadDebugView()
    {
        return load("DebugView { objectName: \"strip\"; width: 400; debugStore: host.debugStore; "
                    "proxyStore: host.proxyStore; navigation: host.navigation }");
    }
    QQuickItem *loadDialogHost()
    {
        return load("DebugSettingsDialogHost { logoStore: host.logoStore; debugStore: host.debugStore; "
                    "navigation: host.navigation }");
    }
    void openDialog()
    {
        logo.openDialog();
        settle();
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
    bool actionEnabled(const char *objectName) { return item(objectName)->property("enabledAction").toBool(); }
    // A tap on the named part of an item, or on the item itself.
    void tap(const char *objectName, const char *area = nullptr)
    {
        QQuickItem *target = item(objectName);
        harness.click(area ? inside(target, area) : target);
        settle();
    }
    void typeInto(const char *fieldName, const QString &text)
    {
        QQuickItem *input = item(fieldName)->property("inputItem").value<QQuickItem *>();
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        harness.keyClick(Qt::Key_A, Qt::ControlModifier);
        harness.keyClick(Qt::Key_Backspace);
        harness.typeText(text);
        settle();
    }
};

TEST_F(DeveloperScreensTest, LockedDialogChecksThePasswordAsTyped)
{
    loadDialogHost();
    EXPECT_FALSE(shown("debugSettingsDialog"));
    openDialog();
    ASSERT_TRUE(shown("debugSettingsDialog"));
    EXPECT_EQ(textOf(item("debugDialogTitle")), QStringLiteral("Developer access"));
    EXPECT_EQ(textOf(item("debugServerLine")), QStringLiteral("Current server: Production"));
    EXPECT_EQ(textOf(inside(item("debugSwitchServerButton"), "dialogActionLabel")), QStringLiteral("Switch to Dev"));
    EXPECT_FALSE(shown("debugLogsSwitch"));
    // The password field has the focus from the first frame.
    harness.processUntil([this] { return item("debugPasswordInput")->hasActiveFocus(); });
    EXPECT_TRUE(item("debugPasswordInput")->hasActiveFocus());

    harness.typeText(QStringLiteral(" letmein"));
    settle();
    EXPECT_EQ(item("debugPasswordInput")->property("echoMode").toInt(), 2); // TextInput.Password
    tap("debugLogInButton", "dialogActionTap");
    EXPECT_EQ(logo.calls.last(), QStringLiteral("verify: letmein"));
    EXPECT_TRUE(shown("debugPasswordError"));
    EXPECT_EQ(textOf(item("debugPasswordError")), QStringLiteral("Incorrect password"));

    // The next edit clears the error; the eye shows the text.
    harness.keyClick(Qt::Key_Home);
    harness.keyClick(Qt::Key_Delete);
    settle();
    EXPECT_FALSE(shown("debugPasswordError"));
    tap("debugPasswordEye");
    EXPECT_EQ(item("debugPasswordInput")->property("echoMode").toInt(), 0);
    item("debugPasswordInput")->forceActiveFocus();
    harness.keyClick(Qt::Key_Return);
    settle();
    EXPECT_EQ(logo.calls.last(), QStringLiteral("verify:letmein"));
    EXPECT_TRUE(shown("debugLogsSwitch"));
}

TEST_F(DeveloperScreensTest, UnlockedDialogTogglesTheDeveloperSwitches)
{
    setLanguage("ru");
    logo.isPasswordVerified = true;
    logo.isUsingProdServer = false;
    loadDialogHost();
    openDialog();
    EXPECT_EQ(textOf(item("debugDialogTitle")), QStringLiteral("Окружение сервера"));
    EXPECT_EQ(textOf(item("debugServerLine")), QStringLiteral("Текущий сервер: Dev"));
    EXPECT_EQ(textOf(inside(item("debugSwitchServerButton"), "dialogActionLabel")),
              QStringLiteral("Переключить на Production"));
    EXPECT_EQ(item("debugLogsSwitch")->property("text").toString(), QStringLiteral("Показывать «Логи»"));

    tap("debugLogsSwitch", "switchTap");
    tap("debugSingBoxLogsSwitch", "switchTap");
    EXPECT_EQ(debug.calls, (QStringList{QStringLiteral("isEnabled:true"), QStringLiteral("singBox:false")}));

    EXPECT_FALSE(shown("debugSwitchError"));
    logo.hasSwitchServerError = true;
    logo.publish();
    settle();
    EXPECT_EQ(textOf(item("debugSwitchError")), QStringLiteral("Что-то пошло не так! Попробуйте еще раз"));

    tap("debugSwitchServerButton", "dialogActionTap");
    EXPECT_EQ(logo.calls.last(), QStringLiteral("switchServer"));
}

TEST_F(DeveloperScreensTest, SwitchingLocksTheButtonsThatMustWait)
{
    logo.isPasswordVerified = true;
    logo.isSwitchingServer = true;
    loadDialogHost();
    openDialog();
    EXPECT_FALSE(actionEnabled("debugCloseButton"));
    EXPECT_FALSE(actionEnabled("debugSwitchServerButton"));
    tap("debugCloseButton", "dialogActionTap");
    EXPECT_TRUE(shown("debugSettingsDialog"));

    // A signed-in user cannot switch, locked or not.
    logo.isSwitchingServer = false;
    logo.canSwitchServer = false;
    logo.publish();
    settle();
    EXPECT_TRUE(actionEnabled("debugCloseButton"));
    EXPECT_FALSE(actionEnabled("debugSwitchServerButton"));
    logo.isPasswordVerified = false;
    logo.publish();
    settle();
    EXPECT_FALSE(actionEnabled("debugSwitchServerButton"));
}

TEST_F(DeveloperScreensTest, ClosingTheDialogAnyWayResetsTheLogoStore)
{
    loadDialogHost();
    openDialog();
    tap("debugCancelButton", "dialogActionTap");
    EXPECT_FALSE(shown("debugSettingsDialog"));
    EXPECT_EQ(logo.calls, QStringList{QStringLiteral("closeDialog")});

    // Dismissed by a tap outside.
    openDialog();
    ASSERT_TRUE(shown("debugSettingsDialog"));
    harness.click(item("overlayBarrier"), QPointF(5, 5));
    settle();
    EXPECT_FALSE(shown("debugSettingsDialog"));
    EXPECT_EQ(logo.calls.count(QStringLiteral("closeDialog")), 2);
    // And it opens again on the next request.
    openDialog();
    EXPECT_TRUE(shown("debugSettingsDialog"));
}

TEST_F(DeveloperScreensTest, StripShowsOnlyWithTheCoreLogFlagAndHandsOverTheCoreOnce)
{
    debug.isSingBoxLogsEnabled = false;
    debug.useMockEndpoint = true;
    loadDebugView();
    EXPECT_EQ(debug.calls, QStringList{QStringLiteral("setVpnCore")});
    EXPECT_FALSE(shown("debugLogButton"));
    EXPECT_FALSE(shown("debugMockButton"));
    EXPECT_EQ(item("strip")->height(), 0);

    debug.isSingBoxLogsEnabled = true;
    debug.publish();
    settle();
    EXPECT_TRUE(shown("debugLogButton"));
    EXPECT_TRUE(item("debugMockButton")->property("isActive").toBool());
    EXPECT_FALSE(item("debugLogButton")->property("isActive").toBool());
    EXPECT_EQ(debug.calls.count(QStringLiteral("setVpnCore")), 1);
}

TEST_F(DeveloperScreensTest, LogSheetPollsWhileOpenHoweverItCloses)
{
    debug.logs = {QStringLiteral("line one"), QStringLiteral("line two")};
    loadDebugView();
    tap("debugLogButton", "debugButtonTap");
    ASSERT_TRUE(shown("debugLogPanel"));
    EXPECT_EQ(debug.calls.last(), QStringLiteral("startPolling"));
    EXPECT_EQ(textOf(item("debugLogHeader")), QStringLiteral("Logs  native:2"));
    EXPECT_EQ(harness.findAll(QStringLiteral("debugLogLine")).size(), 2);
    EXPECT_FALSE(shown("debugLogEmpty"));

    tap("debugLogClear", "headerButtonTap");
    EXPECT_EQ(debug.calls.last(), QStringLiteral("clearLogs"));
    EXPECT_EQ(textOf(item("debugLogHeader")), QStringLiteral("Logs  native:0"));
    EXPECT_TRUE(shown("debugLogEmpty"));
    EXPECT_EQ(textOf(item("debugLogEmpty")), QStringLiteral("No native logs yet"));

    tap("debugLogClose", "headerButtonTap");
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_EQ(debug.calls.last(), QStringLiteral("stopPolling"));

    // Closed by the navigation (a tap outside, the back key): polling stops too.
    tap("debugLogButton", "debugButtonTap");
    navigation.pop();
    settle();
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_EQ(debug.calls.count(QStringLiteral("stopPolling")), 2);
}

TEST_F(DeveloperScreensTest, CopyingTheLogClosesTheSheetAndSaysSo)
{
    debug.logs = {QStringLiteral("a"), QStringLiteral("b password=hunter2")};
    loadDebugView();
    tap("debugLogButton", "debugButtonTap");
    // Secrets are masked on the sheet and in the copy.
    QStringList lines;
    for (QQuickItem *line : harness.findAll(QStringLiteral("debugLogLine")))
        lines << textOf(line);
    EXPECT_TRUE(lines.contains(QStringLiteral("b password=***")));
    tap("debugLogCopy", "headerButtonTap");
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb password=***"));
    EXPECT_EQ(navigation.snackBars()->text(), QStringLiteral("Logs copied to clipboard"));
    EXPECT_EQ(navigation.snackBars()->durationInSeconds(), 3);
}

TEST_F(DeveloperScreensTest, MockSheetRefusesWrongFieldsAndSavesTrimmedValues)
{
    loadDebugView();
    tap("debugMockButton", "debugButtonTap");
    ASSERT_TRUE(shown("mockConnectionPanel"));
    EXPECT_EQ(item("mockIpField")->property("currentText").toString(), QStringLiteral("192.0.2.10"));
    EXPECT_EQ(item("mockPortHttpField")->property("currentText").toString(), QStringLiteral("63072"));

    typeInto("mockIpField", QString());
    typeInto("mockPortSocks5Field", QStringLiteral("0"));
    tap("mockSaveButton", "buttonTapArea");
    EXPECT_TRUE(shown("mockNotice"));
    EXPECT_EQ(textOf(item("mockNoticeText")), QStringLiteral("Invalid: ip, port_socks5"));
    EXPECT_FALSE(debug.calls.join(u',').contains(u"save:"));
    EXPECT_TRUE(shown("mockConnectionPanel"));

    // Digits only in the port fields.
    typeInto("mockPortSocks5Field", QStringLiteral("10x80"));
    EXPECT_EQ(item("mockPortSocks5Field")->property("currentText").toString(), QStringLiteral("1080"));
    typeInto("mockIpField", QStringLiteral(" 198.51.100.7 "));
    typeInto("mockPasswordField", QStringLiteral("  secret  "));
    tap("mockSaveButton", "buttonTapArea");
    EXPECT_EQ(debug.calls.last(), QStringLiteral("save:198.51.100.7|secret|63072|1080|mockuser"));
    // Nothing is announced before the write has ended; a failed write keeps the sheet open.
    EXPECT_TRUE(shown("mockConnectionPanel"));
    debug.finishSave(false);
    settle();
    EXPECT_TRUE(shown("mockConnectionPanel"));
    EXPECT_EQ(navigation.snackBars()->text(), QStringLiteral("Mock connection was not saved"));
    // Snack bars wait their turn: close this one so the next shows at once.
    navigation.snackBars()->hideCurrent();
    tap("mockSaveButton", "buttonTapArea");
    debug.finishSave(true);
    settle();
    EXPECT_FALSE(shown("mockConnectionPanel"));
    EXPECT_EQ(navigation.snackBars()->text(), QStringLiteral("Mock connection saved"));
}

TEST_F(DeveloperScreensTest, MockSheetResetRefillsAndTheSwitchAppliesAtOnce)
{
    loadDebugView();
    tap("debugMockButton", "debugButtonTap");
    typeInto("mockUsernameField", QStringLiteral("someone"));
    // A later change of the store does not refill the fields.
    debug.mockIp = QStringLiteral("203.0.113.99");
    debug.publish();
    settle();
    EXPECT_EQ(item("mockIpField")->property("currentText").toString(), QStringLiteral("192.0.2.10"));

    tap("mockResetButton", "dialogActionTap");
    EXPECT_EQ(debug.calls.last(), QStringLiteral("reset"));
    EXPECT_EQ(item("mockIpField")->property("currentText").toString(), QStringLiteral("192.0.2.1"));
    EXPECT_EQ(item("mockUsernameField")->property("currentText").toString(), QStringLiteral("defaultu"));
    EXPECT_TRUE(shown("mockConnectionPanel"));

    tap("mockUseSwitch", "switchTap");
    EXPECT_EQ(debug.calls.last(), QStringLiteral("toggleUseMock"));
    EXPECT_TRUE(item("mockUseSwitch")->property("checked").toBool());
    EXPECT_TRUE(item("debugMockButton")->property("isActive").toBool());
}

TEST_F(DeveloperScreensTest, LogPageListsMaskedRecordsAndFilters)
{
    pageLogger = std::make_unique<shared::AppLogger>();
    shared::AppLogger &logger = *pageLogger;
    logger.setConsoleOutput(false);
    logger.write(LogLevel::info, QStringLiteral("started"));
    logger.write(LogLevel::error, QStringLiteral("token=abc123 refused"));
    pageHistory = std::make_unique<LogHistoryModel>(logger);
    LogHistoryModel &model = *pageHistory;
    ASSERT_NE(load("LogsScreen { anchors.fill: parent; history: host.history }",
                   {{QStringLiteral("history"), QVariant::fromValue<QObject *>(&model)}}),
              nullptr);
    // A record that arrives while the page is open shows at the top.
    logger.write(LogLevel::warning, QStringLiteral("late"));
    settle();
    // Top to bottom as drawn: the list makes its rows in no particular order.
    QList<QQuickItem *> rows = harness.findAll(QStringLiteral("logRecordMessage"));
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    QStringList shown;
    for (QQuickItem *message : rows)
        shown << textOf(message);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("late"), QStringLiteral("token=*** refused"), QStringLiteral("started")}));

    harness.click(item("logFilter1"));
    settle();
    EXPECT_EQ(model.filter(), int(LogHistoryModel::Filter::errors));
    EXPECT_EQ(harness.findAll(QStringLiteral("logRecord")).size(), 1);
}

