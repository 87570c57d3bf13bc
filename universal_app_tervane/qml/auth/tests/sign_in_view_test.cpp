// The sign-in side as a new user meets it: the program's root window over its own container (its
// parts registered over the fake web API and the test daemon, filled by its initializer), clicked
// through from the first start to "/home". Any QML warning fails.
//
// Setting TERVANE_AUTH_SHOTS to a folder also saves a picture of every screen there.
#include "app/logic/directory/directory_service.h"
#include "app/logic/session/session_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "testing/program/program_test.h"
#include "data/preferences/app_preferences.h"
#include "router/router.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/qml_harness/accessible_texts.h"
#include "testing/qml_harness/animation_clock.h"
#include "testing/qml_harness/accessible_tree.h"
#include "testing/support/run_task.h"

#include <QDir>
#include <QFontMetricsF>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace tervane;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;
using tervane::testing::runTask;

namespace {

const QString sampleEmail = QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail);
const QString samplePassword = QString::fromLatin1(tervane::testing::FakeApiState::samplePassword);

class SignInViewTest : public tervane::testing::ProgramTest {
protected:
    SignInViewTest()
        : ProgramTest(Face::window)
    {
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startProgram();
        // A user whose language is English.
        ASSERT_TRUE(runTask(locator().get<data::AppPreferences>()->saveLocalization(QStringLiteral("en"))));
    }

    void TearDown() override
    {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        closeWorld();
    }

    // A stored session as a sign-in leaves it: tokens, account and the signed-in state.
    void storeSignedInSession()
    {
        const auto preferences = locator().get<data::AppPreferences>();
        ASSERT_TRUE(runTask(preferences->saveAccessToken(api.state().issueAccessToken(sampleEmail))));
        ASSERT_TRUE(runTask(preferences->saveRefreshToken(api.state().issueRefreshToken(sampleEmail))));
        ASSERT_TRUE(runTask(preferences->saveLoginInformation(sampleEmail, samplePassword)));
        runTask(session()->setAuthenticated());
    }
    void storeAcceptedTerms() { ASSERT_TRUE(runTask(locator().get<data::AppPreferences>()->saveIsAcceptTerms())); }
    [[nodiscard]] bool termsAccepted() { return locator().get<data::AppPreferences>()->isAcceptTerms(); }
    [[nodiscard]] std::shared_ptr<app::SessionService> session() { return locator().get<app::SessionService>(); }
    [[nodiscard]] qsizetype requestsTo(const QString &path) const { return api.requestsTo(path).size(); }
    [[nodiscard]] QString snackBarText() { return navigation().snackBars()->text(); }

    // Starts the program's views on "/splash", as the program does.
    QQuickWindow *startWindow()
    {
        if (openShellsOn(QStringLiteral("/splash")))
            settle();
        return window;
    }

    // The program ends and starts again over the same home, as a user closes and starts it.
    void startAgain()
    {
        restartProgram();
        startProgram();
    }

    // Lets the views follow the router and the requests finish, then draws.
    void settle(const std::function<bool()> &until = {})
    {
        if (until) {
            EXPECT_TRUE(answered(until));
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        window->grabWindow();
    }

    void waitFor(const QString &path)
    {
        settle([&] { return location() == path; });
        ASSERT_EQ(location(), path);
    }

    // The visible item of that name, searched through the drawn item tree (the pages kept under a
    // pushed page are skipped).
    [[nodiscard]] QQuickItem *find(const QString &objectName) const
    {
        return findIn(window->contentItem(), objectName);
    }

    static QQuickItem *findIn(QQuickItem *item, const QString &objectName)
    {
        if (!item || !item->isVisible() || item->opacity() <= 0)
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        for (auto *child : item->childItems()) {
            if (auto *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }

    void click(const QString &objectName)
    {
        auto *item = find(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }

    void type(const QString &fieldName, const QString &text)
    {
        auto *field = find(fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        auto *input = field->property("inputItem").value<QQuickItem *>();
        ASSERT_NE(input, nullptr);
        input->forceActiveFocus();
        QTest::keySequence(window, QKeySequence::SelectAll);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const QChar character : text)
            QTest::keyClick(window, character.toLatin1());
        settle();
    }

    void shoot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("TERVANE_AUTH_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString form = platformConfig.isDesktop() ? QStringLiteral("desktop") : QStringLiteral("phone");
        window->grabWindow().save(QDir(folder).filePath(form + u'-' + name + QStringLiteral(".png")));
    }

    // Presses a key in the window, as the keyboard does, and lets the views follow.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, key, modifiers);
        settle();
    }
    void typeKeys(const QString &text)
    {
        // QTest types whole strings only into widgets; a window gets one key event per character.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(character), Qt::NoModifier);
        settle();
    }
    [[nodiscard]] QQuickItem *focused() const { return window->activeFocusItem(); }
    [[nodiscard]] QQuickItem *inputOf(const QString &fieldName) const
    {
        auto *field = find(fieldName);
        return field ? field->property("inputItem").value<QQuickItem *>() : nullptr;
    }
};

} // namespace

TEST_F(SignInViewTest, ANewUserGoesFromTheTermsToHome)
{
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/privacy_policy"));
    ASSERT_NE(find(QStringLiteral("termsView")), nullptr);
    shoot(QStringLiteral("01-terms"));

    // The policy link opens the document the server sends.
    auto *terms = find(QStringLiteral("termsView"));
    QMetaObject::invokeMethod(terms, "openDocument", Q_ARG(QString, QStringLiteral("Privacy Policy")),
                              Q_ARG(QString, QStringLiteral("policy")));
    waitFor(QStringLiteral("/information"));
    settle([this] {
        auto *text = find(QStringLiteral("documentText"));
        // The fake web API's policy (in the language the directory asked for) is an HTML heading;
        // the view draws it re-written with its own link look, so the source is compared.
        return text && text->property("html").toString().startsWith(u"<h1>");
    });
    EXPECT_EQ(find(QStringLiteral("documentSpinner")), nullptr);
    shoot(QStringLiteral("02-policy"));
    navigation().pop();
    waitFor(QStringLiteral("/privacy_policy"));

    click(QStringLiteral("acceptButton"));
    waitFor(QStringLiteral("/notificationPermission"));
    EXPECT_TRUE(termsAccepted());
    shoot(QStringLiteral("03-notification-permission"));

    click(QStringLiteral("continueButton"));
    waitFor(QStringLiteral("/login"));
    shoot(QStringLiteral("04-login"));

    // Empty fields: the messages under them, nothing sent.
    click(QStringLiteral("mainAuthButton"));
    auto *email = find(QStringLiteral("emailField"));
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->property("errorText").toString(), QStringLiteral("Invalid email"));
    EXPECT_EQ(requestsTo(QStringLiteral("/auth")), 0);
    shoot(QStringLiteral("05-login-invalid"));

    type(QStringLiteral("emailField"), sampleEmail);
    type(QStringLiteral("passwordField"), QStringLiteral("wrong-password"));
    click(QStringLiteral("mainAuthButton"));
    settle([this] { return navigation().snackBars()->visible(); });
    EXPECT_EQ(snackBarText(), QStringLiteral("Incorrect login or password"));
    EXPECT_EQ(location(), QStringLiteral("/login"));
    shoot(QStringLiteral("06-wrong-password"));
    navigation().snackBars()->hideCurrent();

    type(QStringLiteral("passwordField"), samplePassword);
    click(QStringLiteral("mainAuthButton"));
    waitFor(QStringLiteral("/home"));
    EXPECT_TRUE(session()->isAuthenticated());
    shoot(QStringLiteral("07-home"));

    // The next start goes straight home through the health check and a token refresh.
    startAgain();
    api.clearJournal();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/home"));
    EXPECT_EQ(requestsTo(QStringLiteral("/health-check")), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("/auth/token")), 1);
    shoot(QStringLiteral("08-next-start-home"));
}

// A document that could not be loaded says so, with a retry, instead of a spinner for ever; the
// page opened after the failure asks for it again, and the retry shows it.
TEST_F(SignInViewTest, AFailedDocumentShowsAnErrorWithARetry)
{
    api.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/content")));
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/privacy_policy"));
    const auto directory = locator().get<app::DirectoryService>();
    settle([&] { return directory->policyStatus().isFailed && !directory->policyStatus().isLoading; });
    const qsizetype asked = requestsTo(QStringLiteral("/content"));

    auto *terms = find(QStringLiteral("termsView"));
    ASSERT_NE(terms, nullptr);
    // The page slides in on phones: the tap below lands once it is in place.
    tervane::testing::AnimationClock animations;
    QMetaObject::invokeMethod(terms, "openDocument", Q_ARG(QString, QStringLiteral("Privacy Policy")),
                              Q_ARG(QString, QStringLiteral("policy")));
    waitFor(QStringLiteral("/information"));
    settle([&] { return requestsTo(QStringLiteral("/content")) > asked && !directory->policyStatus().isLoading; });
    animations.advance(std::chrono::seconds(2));
    settle();
    auto *error = find(QStringLiteral("documentLoadError"));
    ASSERT_NE(error, nullptr) << "the failure is told";
    EXPECT_EQ(error->findChild<QObject *>(QStringLiteral("informationTitle"))->property("text").toString(),
              QStringLiteral("Could not load the document"));
    EXPECT_EQ(find(QStringLiteral("documentSpinner")), nullptr);
    EXPECT_EQ(find(QStringLiteral("documentText")), nullptr);
    shoot(QStringLiteral("02-policy-failed"));

    api.clearFaults();
    click(QStringLiteral("informationAction"));
    settle([this] {
        auto *text = find(QStringLiteral("documentText"));
        return text && text->property("html").toString().startsWith(u"<h1>");
    });
    EXPECT_EQ(find(QStringLiteral("documentLoadError")), nullptr);
}

TEST_F(SignInViewTest, AFailedHealthCheckKeepsTheSplashWithItsMessage)
{
    storeAcceptedTerms();
    storeSignedInSession();
    api.addFault(FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    ASSERT_NE(startWindow(), nullptr);
    // On phones the splash fades in, and the message can come before its first frame.
    settle([this] { return navigation().snackBars()->visible() && find(QStringLiteral("splashView")); });
    EXPECT_EQ(location(), QStringLiteral("/splash"));
    EXPECT_NE(find(QStringLiteral("splashView")), nullptr);
    EXPECT_EQ(snackBarText(), QStringLiteral("Something went wrong. Please try again!"));
    shoot(QStringLiteral("09-health-check-failed"));
}

TEST_F(SignInViewTest, TheOtherFormsAndGuestMode)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));

    click(QStringLiteral("switchFormLink"));
    waitFor(QStringLiteral("/registration"));
    click(QStringLiteral("mainAuthButton"));
    auto *termsError = find(QStringLiteral("termsError"));
    ASSERT_NE(termsError, nullptr);
    EXPECT_EQ(termsError->property("text").toString(), QStringLiteral("Accept the terms"));
    shoot(QStringLiteral("10-registration"));
    click(QStringLiteral("termsCheckbox"));
    EXPECT_EQ(find(QStringLiteral("termsError")), nullptr) << "ticking the box removes the message";

    click(QStringLiteral("switchFormLink"));
    waitFor(QStringLiteral("/login"));
    click(QStringLiteral("forgotPasswordLink"));
    waitFor(QStringLiteral("/recovery_password"));
    type(QStringLiteral("emailField"), sampleEmail);
    shoot(QStringLiteral("11-recovery"));
    click(QStringLiteral("verticalButton0"));
    waitFor(QStringLiteral("/enter_code"));
    auto *codeEmail = find(QStringLiteral("emailField"));
    ASSERT_NE(codeEmail, nullptr);
    EXPECT_EQ(codeEmail->property("text").toString(), sampleEmail);
    shoot(QStringLiteral("12-enter-code"));
    click(QStringLiteral("verticalButton1"));
    waitFor(QStringLiteral("/recovery_password"));
    click(QStringLiteral("verticalButton1"));
    waitFor(QStringLiteral("/login"));

    click(QStringLiteral("guestModeLink"));
    waitFor(QStringLiteral("/home"));
    EXPECT_TRUE(session()->isGuest());
    shoot(QStringLiteral("13-guest-home"));

    // A guest who opens the forms again sees "Back" instead of guest mode.
    navigation().go(QStringLiteral("/login"));
    waitFor(QStringLiteral("/login"));
    // The sign-in shell is built in place of the main one; the bar comes with its page.
    settle([this] { return find(QStringLiteral("guestBackBar")) != nullptr; });
    ASSERT_NE(find(QStringLiteral("guestBackBar")), nullptr);
    EXPECT_EQ(find(QStringLiteral("guestModeLink")), nullptr);
    shoot(QStringLiteral("14-guest-login"));
    // Tapped through its signal: on phones the page is still sliding in.
    QMetaObject::invokeMethod(find(QStringLiteral("guestBackBar")), "leadingTapped");
    waitFor(QStringLiteral("/home"));
    EXPECT_TRUE(session()->isGuest());
}

// A server's error text is the server's: markup in it is shown as the characters it is made of,
// never run (bold, a picture loaded from where the text says).
TEST_F(SignInViewTest, MarkupInAServersErrorDetailIsShownAsText)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));
    const QString detail = QStringLiteral("<b>Blocked</b> <i>until</i> <u>noon</u>");
    api.addFault(FakeFault::status(400, {{"detail", detail.toStdString()}})
                               .on(QStringLiteral("GET"), QStringLiteral("/landing/countries")));

    EXPECT_FALSE(runTask(locator().get<app::DirectoryService>()->fetchCountries()));
    settle([this] { return navigation().snackBars()->visible(); });
    auto *shown = find(QStringLiteral("snackBarText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(), detail);
    // Drawn as rich text, only "Blocked until noon" would take room; as text, every character does.
    const QFontMetricsF metrics(shown->property("font").value<QFont>());
    EXPECT_GE(shown->property("contentWidth").toReal(), metrics.horizontalAdvance(detail) * 0.95);
    shoot(QStringLiteral("15-server-markup"));
}

// Someone who uses no mouse: Tab walks the form in reading order (each stop showing its ring),
// Shift+Tab walks back, typing fills the fields and Enter signs in.
TEST_F(SignInViewTest, TheKeyboardAloneFillsAndSendsTheSignInForm)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));
    settle([this] { return find(QStringLiteral("mainAuthButton")) != nullptr; });

    QQuickItem *password = find(QStringLiteral("passwordField"));
    ASSERT_NE(password, nullptr);
    const QList<QQuickItem *> walk{inputOf(QStringLiteral("emailField")),
                                   inputOf(QStringLiteral("passwordField")),
                                   password->findChild<QQuickItem *>(QStringLiteral("fieldEye")),
                                   find(QStringLiteral("forgotPasswordLink")),
                                   find(QStringLiteral("switchFormLink")),
                                   find(QStringLiteral("mainAuthButton")),
                                   find(QStringLiteral("guestModeLink"))};
    for (QQuickItem *stop : walk)
        ASSERT_NE(stop, nullptr);
    for (int i = 0; i < walk.size(); ++i) {
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), walk[i]) << "Tab stop " << i;
        // A control shows its ring; a field shows its box's accent edge.
        auto *ring = walk[i]->findChild<QQuickItem *>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly);
        if (ring != nullptr) {
            EXPECT_TRUE(ring->isVisible()) << "ring of stop " << i;
        }
    }
    for (int i = walk.size() - 2; i >= 0; --i) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focused(), walk[i]) << "Shift+Tab stop " << i;
    }
    ASSERT_EQ(focused(), walk[0]);

    typeKeys(sampleEmail);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), walk[1]);
    typeKeys(samplePassword);
    // The fields hold what was typed, one line each: no tab character slipped in.
    EXPECT_EQ(find(QStringLiteral("emailField"))->property("currentText").toString(), sampleEmail);
    EXPECT_EQ(password->property("currentText").toString(), samplePassword);
    press(Qt::Key_Return);
    waitFor(QStringLiteral("/home"));
    EXPECT_TRUE(session()->isAuthenticated());
}

// Space on the focused eye shows the password; Space or Enter on a link follows it.
TEST_F(SignInViewTest, SpaceAndEnterActivateTheFocusedControl)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));
    settle([this] { return find(QStringLiteral("mainAuthButton")) != nullptr; });
    QQuickItem *password = find(QStringLiteral("passwordField"));
    auto *eye = password->findChild<QQuickItem *>(QStringLiteral("fieldEye"));
    ASSERT_NE(eye, nullptr);
    eye->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_TRUE(password->property("obscured").toBool());
    press(Qt::Key_Space);
    EXPECT_FALSE(password->property("obscured").toBool());
    press(Qt::Key_Return);
    EXPECT_TRUE(password->property("obscured").toBool());

    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), find(QStringLiteral("forgotPasswordLink")));
    press(Qt::Key_Enter);
    waitFor(QStringLiteral("/recovery_password"));
}

// A screen reader meets each field of the sign-in form by its label and role; the password field
// is a password field whose text it cannot read.
TEST_F(SignInViewTest, AssistiveToolsFindEachSignInFieldByItsLabel)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));
    settle([this] { return find(QStringLiteral("mainAuthButton")) != nullptr; });
    type(QStringLiteral("emailField"), sampleEmail);
    type(QStringLiteral("passwordField"), samplePassword);

    const tervane::testing::AccessibleTree tree(window);
    const auto email = tree.named(QStringLiteral("Email"));
    ASSERT_TRUE(email.has_value());
    EXPECT_EQ(email->role, QAccessible::EditableText);
    EXPECT_FALSE(email->state.passwordEdit);
    EXPECT_EQ(email->value, sampleEmail);
    // Read back through the text interface, as a screen reader moves through it.
    EXPECT_EQ(email->text, sampleEmail);

    const auto password = tree.named(QStringLiteral("Password"));
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(password->role, QAccessible::EditableText);
    EXPECT_TRUE(password->state.passwordEdit);
    EXPECT_FALSE(password->value.contains(samplePassword));
    EXPECT_FALSE(password->text.contains(samplePassword));
    // Only the mask, one character for each typed.
    EXPECT_EQ(password->text, QString(samplePassword.size(), QChar(0x2022)));

    for (const char *name : {"Show password", "Forgot your password?", "Registration", "Log in"}) {
        EXPECT_TRUE(tree.named(QString::fromUtf8(name)).has_value()) << name;
    }
    // Nothing anywhere in the tree gives the password away.
    EXPECT_FALSE(tree.reveals(samplePassword));
}

// Assistive tools read hidden objects too: no form of the sign-in side, nor a page kept under the
// one shown, holds a typed password anywhere in the window (the sign-in form, the new password set
// with an e-mailed code).
TEST_F(SignInViewTest, NoTypedPasswordIsInAnyObjectAssistiveToolsRead)
{
    storeAcceptedTerms();
    ASSERT_NE(startWindow(), nullptr);
    waitFor(QStringLiteral("/login"));
    settle([this] { return find(QStringLiteral("mainAuthButton")) != nullptr; });
    QStringList typed;
    const auto expectNoPassword = [&](const char *form) {
        const tervane::testing::AccessibleTexts texts(window);
        EXPECT_GT(texts.objectCount(), 10) << form;
        for (const QString &password : std::as_const(typed))
            EXPECT_EQ(texts.holding(password), QStringList()) << form << ": hidden nodes included";
    };
    typed << samplePassword;
    type(QStringLiteral("passwordField"), samplePassword);
    expectNoPassword("sign-in");

    // Registration asks for the e-mail only; the sign-in page stays under it.
    click(QStringLiteral("switchFormLink"));
    waitFor(QStringLiteral("/registration"));
    expectNoPassword("registration");

    click(QStringLiteral("switchFormLink"));
    waitFor(QStringLiteral("/login"));
    click(QStringLiteral("forgotPasswordLink"));
    waitFor(QStringLiteral("/recovery_password"));
    type(QStringLiteral("emailField"), sampleEmail);
    click(QStringLiteral("verticalButton0"));
    waitFor(QStringLiteral("/enter_code"));
    typed << QStringLiteral("Recovered-pass-9");
    type(QStringLiteral("newPasswordField"), typed.last());
    expectNoPassword("new password by code");
}
