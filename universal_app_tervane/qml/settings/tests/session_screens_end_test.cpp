// A session's screens end with it, over the program's own container and shells and the fake web
// API: every sheet and dialog of the session (the sign-out question, the account deletion, the
// ticket department, the feedback subject, a sheet of the desktop side panel) closes whichever road
// ends the session, the sign-in page shows with nothing over it, and a late password-change refusal
// shows nowhere. A guest's feedback draft ends when the guest signs in.
#include "app/logic/directory/directory_store.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/settings/settings_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "testing/program/program_test.h"
#include "di/request_handler_wiring.h"
#include "router/router.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/qml_harness/qml_harness.h"

#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SupportPlugin)

using namespace tervane;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;

namespace {

const QString sampleEmail = QString::fromLatin1(FakeApiState::sampleEmail);
const QString samplePassword = QString::fromLatin1(FakeApiState::samplePassword);

class SessionScreensEndTest : public tervane::testing::ProgramTest {
public:
    // The tables' rows reach the fixture through these.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openShells());
        // The program's own reporting: a refused re-login ends the session, and a failure of an
        // ended session shows nowhere. The snack bars are kept in `errors` as well.
        reporting = app::programRequestHandlerDependencies(locator(), navigation(), *clock);
        reporting.showErrorSnackBar = [this, show = reporting.showErrorSnackBar](const QString &text, int seconds) {
            errors << text;
            show(text, seconds);
        };
    }

    void TearDown() override
    {
        sheets.reset();
        components.clear();
        ownHarness.reset();
        closeWorld();
    }

    // The settings' sheet opener over the signed-in shell's store.
    QObject *settingsSheets()
    {
        QQmlComponent opener(&ownHarness->engine());
        opener.setData("import QtQuick\nimport Tervane.Settings\nSettingsSheets {}\n",
                       QUrl(QStringLiteral("qrc:/tests/sheets.qml")));
        sheets.reset(opener.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue<QObject *>(stores().settingsStore())},
             {QStringLiteral("navigation"), QVariant::fromValue<QObject *>(&navigation())}}));
        EXPECT_NE(sheets, nullptr) << opener.errorString().toStdString();
        return sheets.get();
    }

    // The support screens' department sheet, as their root view opens it over the window.
    void openDepartmentSheet(bool feedbackTitles)
    {
        auto component = std::make_unique<QQmlComponent>(&ownHarness->engine());
        component->setData("import QtQuick\nimport Tervane.Support\nDepartmentBottomSheet {}\n",
                           QUrl(QStringLiteral("qrc:/tests/department.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        rootView()->showAdaptivePanelBottomSheet(component.get(), {{QStringLiteral("selectedDepartment"), 0},
                                                                 {QStringLiteral("feedbackTitles"), feedbackTitles}});
        components.push_back(std::move(component));
    }

    // A sheet of the desktop side panel beside the connect tab (the proxy list's menus open there).
    void openPanelSheet()
    {
        auto component = std::make_unique<QQmlComponent>(&ownHarness->engine());
        component->setData("import QtQuick\nItem {}\n", QUrl(QStringLiteral("qrc:/tests/panel_sheet.qml")));
        ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
        panel().attach();
        panel().showSheet(component.get());
        components.push_back(std::move(component));
    }

    // Every sheet and dialog open: over the window and in the side panel().
    [[nodiscard]] int openOverlays() { return navigation().overlays()->count() + panel().sheets()->count(); }

    void signOut() { EXPECT_TRUE(finish(locator().get<app::SessionEnd>()->endSession())); }

    // The password was changed elsewhere and the token ran out: the next request's re-login is
    // refused, and the session expires.
    void expire()
    {
        api.state().findAccount(sampleEmail)->password = QStringLiteral("changed elsewhere");
        api.state().expireAccessTokens();
        EXPECT_FALSE(finish(locator().get<app::SettingsService>()->createAccessIP(QStringLiteral("203.0.113.7"))));
        EXPECT_TRUE(settleUntil([this] { return !locator().get<app::SessionEnd>()->isEnding(); }));
        api.state().findAccount(sampleEmail)->password = samplePassword;
    }

    // The main shell goes with the sign-in page, as the window drops it.
    void leaveMainShell()
    {
        sheets.reset();
        mainShell.reset();
        tervane::testing::processPostedEvents();
    }

    std::unique_ptr<tervane::testing::QmlHarness> ownHarness =
        std::make_unique<tervane::testing::QmlHarness>(QSize(480, 900));
    std::unique_ptr<QObject> sheets;
    std::vector<std::unique_ptr<QQmlComponent>> components;
};

} // namespace

TEST_F(SessionScreensEndTest, EverySheetOfTheSessionClosesWhicheverRoadEndsIt)
{
    struct Sheet {
        const char *name;
        std::function<void(SessionScreensEndTest &)> open;
    };
    const Sheet sheetsToOpen[] = {
        {"log-out question",
         [](SessionScreensEndTest &t) { QMetaObject::invokeMethod(t.settingsSheets(), "openLogOut"); }},
        {"account deletion",
         [](SessionScreensEndTest &t) { QMetaObject::invokeMethod(t.settingsSheets(), "openAccountDeletion"); }},
        {"ticket department", [](SessionScreensEndTest &t) { t.openDepartmentSheet(false); }},
        {"feedback subject", [](SessionScreensEndTest &t) { t.openDepartmentSheet(true); }},
        {"side panel's sheet", [](SessionScreensEndTest &t) { t.openPanelSheet(); }},
    };
    struct Road {
        const char *name;
        void (SessionScreensEndTest::*end)();
    };
    for (const Road road : {Road{"sign-out", &SessionScreensEndTest::signOut},
                            Road{"expiry", &SessionScreensEndTest::expire}}) {
        for (const Sheet &sheet : sheetsToOpen) {
            SCOPED_TRACE(std::string(road.name) + " with the " + sheet.name + " open");
            ASSERT_NO_FATAL_FAILURE(signIn());
            sheet.open(*this);
            ASSERT_EQ(openOverlays(), 1);

            // The main shell is still there: its sheets close with the session's end, not after
            // it, when the window drops the shell.
            (this->*road.end)();
            EXPECT_EQ(router()->location(), QStringLiteral("/login"));
            EXPECT_EQ(openOverlays(), 0) << "nothing of the session over the sign-in page";
            EXPECT_FALSE(locator().get<app::SessionService>()->isAuthenticated());
            leaveMainShell();
        }
    }
}

// A refused password change says why even right after another error; one refused after the
// session ended shows nowhere, the sign-in page included.
TEST_F(SessionScreensEndTest, APasswordRefusalIsToldInItsSessionAndNowhereAfterIt)
{
    const auto refusal = [] {
        return FakeFault::status(400, {{"password", "This password is too common."}})
            .on(QStringLiteral("POST"), QStringLiteral("/set-password"))
            .count(1);
    };
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto *settings = stores().settingsStore();
    api.addFault(FakeFault::status(422, {{"detail", "Not an address"}}).on(QString(), QStringLiteral("/accessips")).count(1));
    EXPECT_FALSE(finish(locator().get<app::SettingsService>()->createAccessIP(QStringLiteral("203.0.113.7"))));
    ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    api.addFault(refusal());
    finish(settings->updatePasswordAsync(QStringLiteral("N3wPassword"), shared::AppLocalizations()));
    EXPECT_EQ(navigation().snackBars()->text(), QStringLiteral("This password is too common."))
        << "within the other error's five seconds";

    FakeFault held = refusal();
    held.hold = true;
    api.addFault(held);
    errors.clear();
    auto late = tervane::testing::start(settings->updatePasswordAsync(QStringLiteral("N3wPassword"), shared::AppLocalizations()));
    ASSERT_TRUE(answered([this] { return api.heldCount() == 1; }));
    signOut();
    leaveMainShell();
    navigation().snackBars()->hideCurrent();
    api.releaseHeld();
    ASSERT_TRUE(answered([&] { return late->done; }));
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(navigation().snackBars()->visible()) << navigation().snackBars()->text().toStdString();
}

// A guest's feedback draft is the guest's: signing in ends it.
TEST_F(SessionScreensEndTest, AGuestsFeedbackDraftEndsWhenTheGuestSignsIn)
{
    ASSERT_NO_FATAL_FAILURE(enterAsGuest());
    auto *form = rootView()->scope()->stores()->directoryStore();
    form->changeFeedbackDepartment(shared::SupportDepartmentType::refund);
    form->setFeedbackText(QStringLiteral("A guest's question"));
    leaveMainShell();
    router()->go(QStringLiteral("/login"));
    ASSERT_NO_FATAL_FAILURE(signIn());
    EXPECT_EQ(form->feedbackText(), QString());
    EXPECT_EQ(form->selectedFeedbackDepartment(), shared::SupportDepartmentType::support);
}
