// The developer screens: the mock form's check and the dialog's texts, the log model (masking,
// order, filters, the logger's limit), and the views over the program's own stores (its container
// and shells over the fake web API and the test daemon) with the navigation's sheets and dialogs:
// the developer dialog locked and unlocked, the connect tab's developer strip, the log sheet, the
// mock endpoint sheet and the log page. Any QML warning fails a view test.
#include "app/debug/debug_store.h"
#include "app/debug/logo_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/debug/native_log_source.h"
#include "app/design/design_system.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "testing/program/program_view_test.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "qml/settings/developer_format.h"
#include "qml/settings/log_history_model.h"
#include "testing/qml_harness/qml_harness.h"
#include "testing/qml_harness/view_queries.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)

using namespace tervane;
using tervane::testing::inside;
using tervane::testing::textOf;
using app::DeveloperFormat;
using app::LogHistoryModel;
using shared::LogLevel;
using tervane::testing::processPostedEvents;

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

namespace {

// The password the tests unlock the developer dialog with: the build knows its own only by its
// digest.
const QString testPassword = QStringLiteral("letmein");

std::shared_ptr<const domain::VerifyDevPasswordUseCase> testPasswordCheck()
{
    return std::make_shared<domain::VerifyDevPasswordUseCase>(
        QString::fromLatin1(QCryptographicHash::hash(testPassword.toUtf8(), QCryptographicHash::Sha256).toHex()));
}

// A VPN core that keeps a native log, which this desktop build's core does not: what the log
// sheet shows once a test hands it to the developer store.
class KeptNativeLog final : public app::NativeLogSource {
public:
    explicit KeptNativeLog(QStringList kept)
        : lines(std::move(kept))
    {
    }
    QCoro::Task<QString> getNativeLog() override
    {
        ++reads;
        co_return lines.join(u'\n');
    }
    QCoro::Task<> clearNativeLog() override
    {
        lines.clear();
        co_return;
    }

    QStringList lines;
    int reads = 0;
};

// While it lives, the program's preferences cannot be written: a plain file stands where their
// folder was (the tests may run as root, whom permissions would not stop).
class UnwritablePreferences {
public:
    UnwritablePreferences()
        : _folder(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
    {
        EXPECT_TRUE(QDir().rename(_folder, aside()));
        QFile blocker(_folder);
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ~UnwritablePreferences()
    {
        QFile::remove(_folder);
        QDir().rename(aside(), _folder);
    }
    UnwritablePreferences(const UnwritablePreferences &) = delete;
    UnwritablePreferences &operator=(const UnwritablePreferences &) = delete;

private:
    [[nodiscard]] QString aside() const { return _folder + QStringLiteral(".aside"); }

    QString _folder;
};

class DeveloperScreensTest : public tervane::testing::ProgramViewTest {
protected:
    DeveloperScreensTest()
        : ProgramViewTest(QSize(480, 1000))
    {
    }

    // The log page's logger and model, made by its test; they outlive the view.
    std::unique_ptr<shared::AppLogger> pageLogger;
    std::unique_ptr<LogHistoryModel> pageHistory;
    // Holds the dialog's logo store, as the view that counts the taps does; it goes after the views.
    std::unique_ptr<QObject> logoOwner = std::make_unique<QObject>();
    app::LogoStore *logo = nullptr;

    void TearDown() override
    {
        closeViews();
        logoOwner.reset();
        closeWorld();
    }

    // The program signed out, with a logo store of the program's factory that the test's password unlocks.
    void startSignedOut()
    {
        ASSERT_NO_FATAL_FAILURE(openShells());
        makeLogoStore();
    }
    // The program signed in: the main shell's proxy store is there for the strip.
    void startSignedIn()
    {
        ASSERT_NO_FATAL_FAILURE(openSignedIn());
        makeLogoStore();
    }
    void makeLogoStore()
    {
        logo = stores().logoStoreFactory()->create(logoOwner.get());
        logo->setPasswordCheckForTesting(testPasswordCheck());
    }

    [[nodiscard]] app::DebugStore *debug() { return stores().debugStore(); }
    [[nodiscard]] std::shared_ptr<app::DebugService> service() { return locator().get<app::DebugService>(); }
    // The strip's buttons show while the core-log flag is on.
    void showCoreLogButtons() { service()->updateSingBoxLogsEnabled(true); }

    // Closed pages, sheets and dialogs go by deferred deletion: let them go before looking.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        harness.settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void setLanguage(const char *language) { app::setDesignSystemLanguage(harness.engine(), QString::fromLatin1(language)); }
    // Runs the program's answers (nothing here waits on the clock) until the condition holds.
    void waitUntil(const std::function<bool()> &condition)
    {
        ASSERT_TRUE(answered(condition));
        settle();
    }

    // The views with the window's overlays, as the root view places them.
    QQuickItem *load(const char *view, QVariantMap extra = {})
    {
        const QByteArray qml =
            QByteArray("import QtQuick\nimport Tervane.Shell\nimport Tervane.Settings\n"
                       "Item {\n id: host\n property DebugStore debugStore\n property LogoStore logoStore\n"
                       " property ProxyStore proxyStore\n property NavigationService navigation\n"
                       " property var history: null\n width: 480\n height: 1000\n")
            + view + "\n OverlayLayer { anchors.fill: parent; navigation: host.navigation }\n}\n";
        extra.insert(QStringLiteral("debugStore"), QVariant::fromValue<QObject *>(debug()));
        extra.insert(QStringLiteral("logoStore"), QVariant::fromValue<QObject *>(logo));
        extra.insert(QStringLiteral("proxyStore"),
                     QVariant::fromValue<QObject *>(mainShell ? stores().proxyStore() : nullptr));
        extra.insert(QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation()));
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
    // Five quick taps on the logo open the dialog.
    void openDialog()
    {
        for (int tap = 0; tap < app::LogoStore::tapsToOpen; ++tap)
            logo->registerLogoTap();
        settle();
    }
    void unlock()
    {
        logo->verifyPassword(testPassword);
        settle();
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
    QString fieldText(const char *fieldName) { return item(fieldName)->property("currentText").toString(); }
    // The mock endpoint as the tests start from.
    void storeMockEndpoint()
    {
        finish(service()->updateMockData(app::DebugService::MockData{.ip = QStringLiteral("192.0.2.10"),
                                                                     .password = QStringLiteral("mockpass"),
                                                                     .portHttp = 63072,
                                                                     .portSocks5 = 63073,
                                                                     .username = QStringLiteral("mockuser")}));
    }
};

} // namespace

TEST_F(DeveloperScreensTest, LockedDialogChecksThePasswordAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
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

    // The text goes to the store as typed: a leading blank makes it no password.
    harness.typeText(QStringLiteral(" ") + testPassword);
    settle();
    EXPECT_EQ(item("debugPasswordInput")->property("echoMode").toInt(), 2); // TextInput.Password
    tap("debugLogInButton", "dialogActionTap");
    EXPECT_FALSE(logo->isPasswordVerified());
    EXPECT_TRUE(shown("debugPasswordError"));
    EXPECT_EQ(textOf(item("debugPasswordError")), QStringLiteral("Incorrect password"));

    // The next edit clears the error; the eye shows the text.
    harness.keyClick(Qt::Key_Home);
    harness.keyClick(Qt::Key_Delete);
    settle();
    EXPECT_FALSE(logo->hasPasswordError());
    EXPECT_FALSE(shown("debugPasswordError"));
    tap("debugPasswordEye");
    EXPECT_EQ(item("debugPasswordInput")->property("echoMode").toInt(), 0);
    item("debugPasswordInput")->forceActiveFocus();
    harness.keyClick(Qt::Key_Return);
    settle();
    EXPECT_TRUE(logo->isPasswordVerified());
    EXPECT_TRUE(shown("debugLogsSwitch"));
}

TEST_F(DeveloperScreensTest, UnlockedDialogTogglesTheDeveloperSwitches)
{
    setLanguage("ru");
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    // The development servers are in force, as after an earlier switch.
    finish(logo->switchServerAsync());
    ASSERT_FALSE(logo->isUsingProdServer());
    loadDialogHost();
    openDialog();
    unlock();
    EXPECT_EQ(textOf(item("debugDialogTitle")), QStringLiteral("Окружение сервера"));
    EXPECT_EQ(textOf(item("debugServerLine")), QStringLiteral("Текущий сервер: Dev"));
    EXPECT_EQ(textOf(inside(item("debugSwitchServerButton"), "dialogActionLabel")),
              QStringLiteral("Переключить на Production"));
    EXPECT_EQ(item("debugLogsSwitch")->property("text").toString(), QStringLiteral("Показывать «Логи»"));

    // Each switch asks for the opposite of what it shows.
    ASSERT_FALSE(service()->isEnabled());
    const bool coreLogs = service()->isSingBoxLogsEnabled();
    tap("debugLogsSwitch", "switchTap");
    tap("debugSingBoxLogsSwitch", "switchTap");
    EXPECT_TRUE(service()->isEnabled());
    EXPECT_EQ(service()->isSingBoxLogsEnabled(), !coreLogs);
    EXPECT_TRUE(item("debugLogsSwitch")->property("checked").toBool());

    // A switch whose choice could not be stored says so and keeps the servers.
    EXPECT_FALSE(shown("debugSwitchError"));
    {
        UnwritablePreferences unwritable;
        tap("debugSwitchServerButton", "dialogActionTap");
    }
    EXPECT_FALSE(logo->isUsingProdServer());
    EXPECT_TRUE(shown("debugSwitchError"));
    EXPECT_EQ(textOf(item("debugSwitchError")), QStringLiteral("Что-то пошло не так! Попробуйте еще раз"));

    tap("debugSwitchServerButton", "dialogActionTap");
    EXPECT_TRUE(logo->isUsingProdServer());
    EXPECT_FALSE(shown("debugSwitchError"));
    EXPECT_EQ(textOf(item("debugServerLine")), QStringLiteral("Текущий сервер: Production"));
}

TEST_F(DeveloperScreensTest, SwitchingLocksTheButtonsThatMustWait)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    loadDialogHost();
    openDialog();
    unlock();
    // The buttons as they stand while the switch runs.
    std::optional<std::pair<bool, bool>> whileSwitching;
    QObject::connect(logo, &app::LogoStore::isSwitchingServerChanged, logoOwner.get(), [this, &whileSwitching] {
        if (logo->isSwitchingServer())
            whileSwitching = std::pair{actionEnabled("debugCloseButton"), actionEnabled("debugSwitchServerButton")};
    });
    tap("debugSwitchServerButton", "dialogActionTap");
    ASSERT_TRUE(whileSwitching.has_value());
    EXPECT_FALSE(whileSwitching->first);
    EXPECT_FALSE(whileSwitching->second);
    EXPECT_TRUE(actionEnabled("debugCloseButton"));
    EXPECT_TRUE(actionEnabled("debugSwitchServerButton"));

    // A signed-in user cannot switch, locked or not.
    ASSERT_NO_FATAL_FAILURE(signIn());
    settle();
    EXPECT_TRUE(actionEnabled("debugCloseButton"));
    EXPECT_FALSE(actionEnabled("debugSwitchServerButton"));
    logo->verifyPassword(QStringLiteral("wrong"));
    settle();
    ASSERT_FALSE(logo->isPasswordVerified());
    EXPECT_FALSE(actionEnabled("debugSwitchServerButton"));
}

TEST_F(DeveloperScreensTest, ClosingTheDialogAnyWayResetsTheLogoStore)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
    loadDialogHost();
    openDialog();
    logo->verifyPassword(QStringLiteral("wrong"));
    tap("debugCancelButton", "dialogActionTap");
    EXPECT_FALSE(shown("debugSettingsDialog"));
    EXPECT_FALSE(logo->isDialogOpen());
    EXPECT_FALSE(logo->hasPasswordError());

    // Dismissed by a tap outside: the next opening starts locked.
    openDialog();
    ASSERT_TRUE(shown("debugSettingsDialog"));
    unlock();
    harness.click(item("overlayBarrier"), QPointF(5, 5));
    settle();
    EXPECT_FALSE(shown("debugSettingsDialog"));
    EXPECT_FALSE(logo->isDialogOpen());
    EXPECT_FALSE(logo->isPasswordVerified());
    // And it opens again on the next request.
    openDialog();
    EXPECT_TRUE(shown("debugSettingsDialog"));
}

TEST_F(DeveloperScreensTest, StripShowsOnlyWithTheCoreLogFlagAndHandsOverTheCoreOnce)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    finish(service()->updateUseMockEndpoint(true));
    ASSERT_FALSE(debug()->isSingBoxLogsEnabled());
    // A core handed in before the strip: the strip replaces it with its proxy store's core, which
    // keeps no log on this desktop build.
    const auto earlier = std::make_shared<KeptNativeLog>(QStringList{QStringLiteral("earlier")});
    debug()->setVpnCore(earlier);
    loadDebugView();
    EXPECT_FALSE(shown("debugLogButton"));
    EXPECT_FALSE(shown("debugMockButton"));
    EXPECT_EQ(item("strip")->height(), 0);
    finish(debug()->fetchLogs());
    EXPECT_EQ(earlier->reads, 0);
    EXPECT_TRUE(debug()->logs().isEmpty());

    // Once: a core handed in after it stays while the store changes.
    const auto later = std::make_shared<KeptNativeLog>(QStringList{QStringLiteral("later")});
    debug()->setVpnCore(later);
    showCoreLogButtons();
    settle();
    EXPECT_TRUE(shown("debugLogButton"));
    EXPECT_TRUE(item("debugMockButton")->property("isActive").toBool());
    EXPECT_FALSE(item("debugLogButton")->property("isActive").toBool());
    finish(debug()->fetchLogs());
    EXPECT_EQ(debug()->logs(), QStringList{QStringLiteral("later")});
}

TEST_F(DeveloperScreensTest, LogSheetPollsWhileOpenHoweverItCloses)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    showCoreLogButtons();
    loadDebugView();
    const auto core =
        std::make_shared<KeptNativeLog>(QStringList{QStringLiteral("line one"), QStringLiteral("line two")});
    debug()->setVpnCore(core);
    tap("debugLogButton", "debugButtonTap");
    ASSERT_TRUE(shown("debugLogPanel"));
    EXPECT_TRUE(debug()->isPolling());
    waitUntil([&] { return debug()->logs().size() == 2; });
    EXPECT_EQ(textOf(item("debugLogHeader")), QStringLiteral("Logs  native:2"));
    EXPECT_EQ(harness.findAll(QStringLiteral("debugLogLine")).size(), 2);
    EXPECT_FALSE(shown("debugLogEmpty"));
    // Read again at every interval while open.
    const int reads = core->reads;
    clock->advance(app::DebugStore::pollInterval);
    processPostedEvents();
    EXPECT_EQ(core->reads, reads + 1);

    tap("debugLogClear", "headerButtonTap");
    waitUntil([&] { return debug()->logs().isEmpty(); });
    EXPECT_TRUE(core->lines.isEmpty());
    EXPECT_EQ(textOf(item("debugLogHeader")), QStringLiteral("Logs  native:0"));
    EXPECT_TRUE(shown("debugLogEmpty"));
    EXPECT_EQ(textOf(item("debugLogEmpty")), QStringLiteral("No native logs yet"));

    tap("debugLogClose", "headerButtonTap");
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_FALSE(debug()->isPolling());

    // Closed by the navigation (a tap outside, the back key): polling stops too.
    tap("debugLogButton", "debugButtonTap");
    ASSERT_TRUE(debug()->isPolling());
    navigation().pop();
    settle();
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_FALSE(debug()->isPolling());
}

TEST_F(DeveloperScreensTest, CopyingTheLogClosesTheSheetAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    showCoreLogButtons();
    loadDebugView();
    debug()->setVpnCore(
        std::make_shared<KeptNativeLog>(QStringList{QStringLiteral("a"), QStringLiteral("b password=hunter2")}));
    tap("debugLogButton", "debugButtonTap");
    waitUntil([&] { return harness.findAll(QStringLiteral("debugLogLine")).size() == 2; });
    // Secrets are masked on the sheet and in the copy.
    QStringList lines;
    for (QQuickItem *line : harness.findAll(QStringLiteral("debugLogLine")))
        lines << textOf(line);
    EXPECT_TRUE(lines.contains(QStringLiteral("b password=***")));
    tap("debugLogCopy", "headerButtonTap");
    EXPECT_FALSE(shown("debugLogPanel"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb password=***"));
    EXPECT_EQ(navigation().snackBars()->text(), QStringLiteral("Logs copied to clipboard"));
    EXPECT_EQ(navigation().snackBars()->durationInSeconds(), 3);
}

TEST_F(DeveloperScreensTest, MockSheetRefusesWrongFieldsAndSavesTrimmedValues)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    showCoreLogButtons();
    storeMockEndpoint();
    loadDebugView();
    tap("debugMockButton", "debugButtonTap");
    ASSERT_TRUE(shown("mockConnectionPanel"));
    EXPECT_EQ(fieldText("mockIpField"), QStringLiteral("192.0.2.10"));
    EXPECT_EQ(fieldText("mockPortHttpField"), QStringLiteral("63072"));

    typeInto("mockIpField", QString());
    typeInto("mockPortSocks5Field", QStringLiteral("0"));
    tap("mockSaveButton", "buttonTapArea");
    EXPECT_TRUE(shown("mockNotice"));
    EXPECT_EQ(textOf(item("mockNoticeText")), QStringLiteral("Invalid: ip, port_socks5"));
    processPostedEvents();
    EXPECT_EQ(debug()->mockIp(), QStringLiteral("192.0.2.10"));
    EXPECT_EQ(debug()->mockPortSocks5(), 63073);
    EXPECT_TRUE(shown("mockConnectionPanel"));

    // Digits only in the port fields.
    typeInto("mockPortSocks5Field", QStringLiteral("10x80"));
    EXPECT_EQ(fieldText("mockPortSocks5Field"), QStringLiteral("1080"));
    typeInto("mockIpField", QStringLiteral(" 198.51.100.7 "));
    typeInto("mockPasswordField", QStringLiteral("  secret  "));
    // A write that failed keeps the sheet open and says so.
    {
        UnwritablePreferences unwritable;
        tap("mockSaveButton", "buttonTapArea");
        processPostedEvents();
        settle();
    }
    EXPECT_TRUE(shown("mockConnectionPanel"));
    EXPECT_EQ(navigation().snackBars()->text(), QStringLiteral("Mock connection was not saved"));
    // Snack bars wait their turn: close this one so the next shows at once.
    navigation().snackBars()->hideCurrent();
    tap("mockSaveButton", "buttonTapArea");
    processPostedEvents();
    settle();
    EXPECT_FALSE(shown("mockConnectionPanel"));
    EXPECT_EQ(navigation().snackBars()->text(), QStringLiteral("Mock connection saved"));
    EXPECT_EQ(debug()->mockIp(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(debug()->mockPassword(), QStringLiteral("secret"));
    EXPECT_EQ(debug()->mockPortHttp(), 63072);
    EXPECT_EQ(debug()->mockPortSocks5(), 1080);
    EXPECT_EQ(debug()->mockUsername(), QStringLiteral("mockuser"));
}

TEST_F(DeveloperScreensTest, MockSheetResetRefillsAndTheSwitchAppliesAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    showCoreLogButtons();
    storeMockEndpoint();
    loadDebugView();
    tap("debugMockButton", "debugButtonTap");
    typeInto("mockUsernameField", QStringLiteral("someone"));
    // A later change of the store does not refill the fields.
    finish(service()->updateMockData(app::DebugService::MockData{.ip = QStringLiteral("203.0.113.99"),
                                                                 .password = debug()->mockPassword(),
                                                                 .username = debug()->mockUsername()}));
    settle();
    EXPECT_EQ(fieldText("mockIpField"), QStringLiteral("192.0.2.10"));

    const app::DebugService::MockData defaults = app::DebugService::defaultMockData();
    tap("mockResetButton", "dialogActionTap");
    EXPECT_EQ(debug()->mockIp(), defaults.ip);
    EXPECT_EQ(fieldText("mockIpField"), defaults.ip);
    EXPECT_EQ(fieldText("mockUsernameField"), defaults.username);
    EXPECT_TRUE(shown("mockConnectionPanel"));

    ASSERT_FALSE(debug()->useMockEndpoint());
    tap("mockUseSwitch", "switchTap");
    EXPECT_TRUE(debug()->useMockEndpoint());
    EXPECT_TRUE(item("mockUseSwitch")->property("checked").toBool());
    EXPECT_TRUE(item("debugMockButton")->property("isActive").toBool());
}

TEST_F(DeveloperScreensTest, LogPageListsMaskedRecordsAndFilters)
{
    ASSERT_NO_FATAL_FAILURE(startSignedOut());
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
