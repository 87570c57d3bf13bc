// The sign-in forms' state against the fake web API: validation, requests, the messages of each
// failure, moves between the forms, guest mode and the one-request-at-a-time rule.
#include "app/logic/auth/auth_store.h"

#include "app/logic/auth/tests/sign_in_world.h"
#include "app/navigation/snack_bar_queue.h"
#include "data/auth/auth_app_server_api_client.h"
#include "data/preferences/app_preferences.h"
#include "di/store_factories.h"
#include "testing/fake_api/routes/auth_routes.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using tervane::testing::FakeApiState;
using tervane::testing::FakeFault;
using tervane::testing::FakeResponse;
using tervane::testing::runTask;
using tervane::testing::SignInWorld;

namespace {

const QString sampleEmail = QString::fromLatin1(FakeApiState::sampleEmail);
const QString samplePassword = QString::fromLatin1(FakeApiState::samplePassword);

// Each test gets its own world and store, so nothing typed or stored leaks between tests. The
// default locale is English, which is why the TEST_F tests compare with English literals. They may
// use this parameterised base as long as they don't call GetParam().
class AuthStoreTest : public ::testing::TestWithParam<shared::LocaleEnum> {
protected:
    explicit AuthStoreTest(shared::LocaleEnum locale = shared::LocaleEnum::en)
        : world(locale)
    {
        // The forms start at "/login", so a test that expects a refused sign-in to stay put has a
        // known place to compare with.
        world.router->go(QStringLiteral("/login"));
        store.reset(makeAuthStore(world.shellWiring()));
    }

    // Takes the Russian text first, then the English one, and returns the one for the locale the
    // world was built with. Two swapped arguments would still compile, and both language runs
    // would then expect the wrong text.
    [[nodiscard]] QString pick(const char *russian, const char *english) const
    {
        return world.l10n.pick(QString::fromUtf8(russian), QString::fromUtf8(english));
    }

    // The order of these two members matters: members are destroyed in reverse, so the store goes
    // first, while the navigation it holds by reference still exists.
    SignInWorld world;
    std::unique_ptr<AuthStore> store;
};

class AuthStoreInBothLanguages : public AuthStoreTest {
protected:
    // The parameter is set before the fixture is constructed, so it can already choose the world's
    // locale here.
    AuthStoreInBothLanguages()
        : AuthStoreTest(GetParam())
    {
    }
};

} // namespace

TEST_P(AuthStoreInBothLanguages, SignInValidationSendsNothingWhileAFieldIsWrong)
{
    struct Case {
        const char *email;
        const char *password;
        bool emailMessage;
        bool passwordMessage;
    };
    const Case cases[] = {
        {"", "", true, true},
        {"demo@tervane.test", "", false, true},
        {"demo@tervane", "secret", true, false},
        {"no-at-sign.test", "secret", true, false},
        // Blanks are stripped from both fields before the check: a password of blanks is empty.
        {"demo@tervane.test", "   ", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " / " + c.password);
        // One store serves all the rows, so they also check that old messages go away: the first
        // row sets the e-mail message, and the second, with a valid address, expects it to be
        // empty again.
        store->setEmailControllerText(QString::fromUtf8(c.email));
        store->setPasswordControllerText(QString::fromUtf8(c.password));
        runTask(store->verificationLoginParametersAsync());
        EXPECT_EQ(store->errorMessageEmail(), c.emailMessage ? pick("Некорректный email", "Invalid email") : QString());
        EXPECT_EQ(store->errorMessagePassword(),
                  c.passwordMessage ? pick("Некорректный пароль", "Invalid password") : QString());
    }
    // Counted once after the loop, so a request sent by any of the rows would show here.
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth")), 0);
    EXPECT_EQ(world.location(), QStringLiteral("/login"));
}

TEST_P(AuthStoreInBothLanguages, AFailedSignInShowsTheMessageOfItsServerCode)
{
    struct Case {
        FakeFault fault;
        const char *russian;
        const char *english;
    };
    const Case cases[] = {
        {FakeFault::answer(FakeResponse::json({{"error", "invalid_credentials"}}, 400)), "Неверный логин или пароль",
         "Incorrect login or password"},
        {FakeFault::answer(FakeResponse::json({{"error", "user_inactive"}}, 403)), "Пользователь не найден",
         "User not found"},
        {FakeFault::answer(FakeResponse::json({{"error", "email_invalid"}}, 400)), "Некорректный email",
         "Invalid email"},
        {FakeFault::answer(FakeResponse::json({{"error", "user_exists_email"}}, 400)),
         "Что-то пошло не так. Попробуйте еще раз", "Something went wrong. Please try again!"},
        {FakeFault::status(500), "Что-то пошло не так. Попробуйте еще раз", "Something went wrong. Please try again!"},
        // No answer at all: only this message, never the handler's own.
        {FakeFault::dropConnection(), "Что-то пошло не так. Попробуйте еще раз",
         "Something went wrong. Please try again!"},
    };
    store->setEmailControllerText(sampleEmail);
    store->setPasswordControllerText(samplePassword);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.english);
        // The fault added below has no count and stays in force, so the one from the row before
        // must go first or two rules would compete for the same path.
        world.server->clearFaults();
        world.server->addFault(c.fault.on(QStringLiteral("POST"), QStringLiteral("/auth")));
        // The last three rows expect the same text. If the old message stayed up, a row that
        // showed nothing would still pass.
        world.navigation.snackBars()->hideCurrent();
        runTask(store->verificationLoginParametersAsync());
        EXPECT_EQ(world.snackBarText(), pick(c.russian, c.english));
        EXPECT_EQ(world.navigation.snackBars()->type(), SnackBarType::error);
        // Sign-in failures stay for five seconds, while the confirmation failure tested further
        // down stays for three.
        EXPECT_EQ(world.navigation.snackBars()->durationInSeconds(), 5);
        EXPECT_EQ(world.navigation.snackBars()->waitingCount(), 0) << "the handler showed a second message";
        EXPECT_FALSE(store->isLoading());
        EXPECT_EQ(world.location(), QStringLiteral("/login"));
    }
    EXPECT_FALSE(world.session->isAuthenticated());
}

// Runs each TEST_P of the class once per language, including those defined below this line.
// Without it they would have no parameters to run with.
INSTANTIATE_TEST_SUITE_P(Languages, AuthStoreInBothLanguages,
                         ::testing::Values(shared::LocaleEnum::en, shared::LocaleEnum::ru));

TEST_F(AuthStoreTest, SignInSendsTheTypedAccountWithoutBlanksAndOpensHome)
{
    store->setEmailControllerText(QStringLiteral(" demo@ tervane.test "));
    store->setPasswordControllerText(QStringLiteral("demo-pass word"));
    // The account's password is the form without the blank, so the sign-in succeeds only if the
    // store sends the derived text and not what the field shows.
    world.backend->accounts.first().password = QStringLiteral("demo-password");
    EXPECT_EQ(store->emailControllerText(), QStringLiteral(" demo@ tervane.test ")) << "the field keeps what was typed";
    EXPECT_EQ(store->emailText(), sampleEmail);

    runTask(store->verificationLoginParametersAsync());

    const auto requests = world.server->requestsTo(QStringLiteral("/auth"));
    ASSERT_EQ(requests.size(), 1);
    // The whole body is compared, so an extra or missing field fails the test just as a wrong
    // value does.
    EXPECT_EQ(requests.first().json(),
              shared::Json::parse(R"({"email": "demo@tervane.test", "password": "demo-password", "p": 1})"));
    // A successful sign-in has to reach the session, the main service, the token storage and the
    // router. Each is checked, since one of them could be left behind while the others move on.
    EXPECT_TRUE(world.session->isAuthenticated());
    EXPECT_TRUE(world.main->isAuth());
    EXPECT_FALSE(world.storedAccessToken().isEmpty());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_FALSE(store->isLoading());
    EXPECT_FALSE(world.navigation.snackBars()->visible());
}

TEST_F(AuthStoreTest, ASecondTapWhileARequestRunsSendsNothing)
{
    // A held fault keeps the request open until releaseHeld(), which gives the test time to tap
    // again. The count of 1 limits it to the first request.
    world.server->addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/auth")).count(1));
    store->setEmailControllerText(sampleEmail);
    store->setPasswordControllerText(samplePassword);
    // The version that does not wait is needed here: awaiting the sign-in would block, since its
    // answer is released further down.
    store->verificationLoginParameters();
    ASSERT_TRUE(world.server->waitForRequests(1));
    EXPECT_TRUE(store->isLoading());
    // The busy flag is shared by the forms, so it stops the other actions as well as a second
    // sign-in. The recovery form has a valid e-mail at this point, so it is the running request
    // that holds it back.
    store->verificationLoginParameters();
    store->verificationRegistrationParameters(QStringLiteral("en"));
    store->verificationRecoveryPasswordParameters();
    // Gives the event loop a turn, so that a request wrongly started by the extra taps could get
    // out before the first one is answered.
    QCoreApplication::processEvents();

    world.server->releaseHeld();
    ASSERT_TRUE(SignInWorld::waitUntil([this] { return !store->isLoading(); }));
    // The journal covers all paths, so a registration or recovery request would be counted here
    // too, not just a second sign-in.
    EXPECT_EQ(world.server->journal().size(), 1);
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
}

TEST_F(AuthStoreTest, RegistrationNeedsAValidEmailAndTheTermsTicked)
{
    const shared::AppLocalizations russian(shared::LocaleEnum::ru);
    store->setEmailControllerText(QStringLiteral("not-an-email"));
    // The view's language is passed in as Russian while the store was built in English, so the two
    // messages show which localisation each one uses.
    runTask(store->verificationRegistrationParametersAsync(russian));
    EXPECT_EQ(store->errorMessageEmail(), QStringLiteral("Invalid email"));
    // The terms message follows the view's language, the rest the store's.
    EXPECT_EQ(store->errorMessageIsAccept(), QStringLiteral("Примите условия"));

    store->acceptPrivacyPolicy();
    EXPECT_TRUE(store->isAccept());
    EXPECT_EQ(store->errorMessageIsAccept(), QString()) << "ticking the box removes the message";
    // The terms are now ticked, so the e-mail alone stops the request. The tick is dropped after a
    // request has been sent, not after a failed check.
    runTask(store->verificationRegistrationParametersAsync(world.l10n));
    EXPECT_EQ(store->errorMessageEmail(), QStringLiteral("Invalid email"));
    EXPECT_TRUE(store->isAccept()) << "nothing was sent, so the tick stays";
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/user")), 0);
}

TEST_F(AuthStoreTest, ARegistrationReturnsToSignInWithTheEmailFilledIn)
{
    // The store starts on the login flow, so it is moved away first. Otherwise the check that it
    // returns to login would pass without any move.
    store->changeAuthFlow(VariationAuthFlowScreen::registration);
    store->setEmailControllerText(QStringLiteral("new@tervane.test"));
    store->acceptPrivacyPolicy();
    runTask(store->verificationRegistrationParametersAsync(world.l10n));

    const auto requests = world.server->requestsTo(QStringLiteral("/auth/user"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().json(), shared::Json::parse(R"({"email": "new@tervane.test", "p": 1})"));
    EXPECT_EQ(world.location(), QStringLiteral("/login"));
    EXPECT_EQ(store->currentFlow(), VariationAuthFlowScreen::login);
    EXPECT_EQ(world.snackBarText(), QStringLiteral("Your login and password have been sent to your email!"));
    EXPECT_EQ(world.navigation.snackBars()->type(), SnackBarType::success);
    EXPECT_EQ(store->emailControllerText(), QStringLiteral("new@tervane.test"));
    EXPECT_FALSE(store->isAccept());
}

TEST_F(AuthStoreTest, AFailedRegistrationShowsTheHandlersMessageAndUnticksTheTerms)
{
    world.router->go(QStringLiteral("/registration"));
    // This address already has an account in the fake backend, so the refusal comes from its
    // ordinary registration route and no fault is needed.
    store->setEmailControllerText(sampleEmail);
    store->acceptPrivacyPolicy();
    runTask(store->verificationRegistrationParametersAsync(world.l10n));
    EXPECT_EQ(world.snackBarText(), QStringLiteral("User already registered"));
    EXPECT_EQ(world.location(), QStringLiteral("/registration"));
    // The tick goes after a failure as well as after a success, so a second attempt needs the
    // terms accepted again, while the e-mail stays for correction.
    EXPECT_FALSE(store->isAccept());
    EXPECT_EQ(store->emailControllerText(), sampleEmail);
    EXPECT_FALSE(store->isLoading());
}

TEST_F(AuthStoreTest, PasswordRecoveryFromCodeRequestToANewPassword)
{
    store->changeAuthFlow(VariationAuthFlowScreen::recoveryPassword);
    store->setEmailControllerText(sampleEmail);
    runTask(store->verificationRecoveryPasswordParametersAsync());
    auto requests = world.server->requestsTo(QStringLiteral("/auth/reset-password-email-code"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().json(), shared::Json::parse(R"({"email": "demo@tervane.test", "p": 1})"));
    EXPECT_EQ(world.location(), QStringLiteral("/enter_code"));
    EXPECT_EQ(world.snackBarText(), QStringLiteral("A code has been sent to your email!"));
    // Removes the "code sent" message, so that the later check that no snack bar is visible speaks
    // about the wrong code alone.
    world.navigation.snackBars()->hideCurrent();

    // A password without a capital letter is refused before any request.
    store->setCodeControllerText(QStringLiteral("000000"));
    store->setNewPasswordControllerText(QStringLiteral("newpass12"));
    runTask(store->verificationConfirmationRecoveryPasswordParametersAsync());
    EXPECT_EQ(store->errorMessageNewPassword(), QStringLiteral("Invalid password"));
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/reset-password-code")), 0);

    // A wrong code keeps the form filled with the message under the code field.
    store->setNewPasswordControllerText(QStringLiteral("NewPass12"));
    // The first confirmation that is really sent: the password now has its capitals, and the
    // server refuses "000000". The error belongs to a field, so it appears there and not in a
    // snack bar.
    runTask(store->verificationConfirmationRecoveryPasswordParametersAsync());
    EXPECT_EQ(store->errorMessageNewPassword(), QString());
    EXPECT_EQ(store->errorMessageCode(), QStringLiteral("Incorrect code"));
    EXPECT_EQ(store->codeControllerText(), QStringLiteral("000000"));
    EXPECT_EQ(world.location(), QStringLiteral("/enter_code"));
    EXPECT_FALSE(world.navigation.snackBars()->visible());

    store->setCodeControllerText(world.backend->area<tervane::testing::FakeAuthArea>().recoveryCode);
    runTask(store->verificationConfirmationRecoveryPasswordParametersAsync());
    requests = world.server->requestsTo(QStringLiteral("/auth/reset-password-code"));
    // Two, not three: the wrong code and the right code each sent a request, while the password
    // without a capital stopped at validation.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last().json(),
              shared::Json::parse(R"({"code": "123456", "email": "demo@tervane.test", "password": "NewPass12"})"));
    EXPECT_EQ(store->errorMessageCode(), QString()) << "the next Send cleared it by validation";
    EXPECT_EQ(world.location(), QStringLiteral("/login"));
    EXPECT_EQ(world.snackBarText(), QStringLiteral("Password updated!"));
    // Success empties the code and the new password but keeps the e-mail, which the person needs
    // next on the sign-in form.
    EXPECT_EQ(store->codeControllerText(), QString());
    EXPECT_EQ(store->newPasswordText(), QString());
    EXPECT_EQ(store->emailText(), sampleEmail);

    // Signing in with the new password shows that the backend really took it, not just that the
    // form said so.
    store->setPasswordControllerText(QStringLiteral("NewPass12"));
    runTask(store->verificationLoginParametersAsync());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
}

TEST_F(AuthStoreTest, ConfirmationFailuresOtherThanAWrongCode)
{
    world.router->go(QStringLiteral("/enter_code"));
    store->setEmailControllerText(sampleEmail);
    // The code is not stripped before the check for emptiness, unlike the sign-in password, where
    // three blanks count as nothing. The request therefore goes out and meets the fault below.
    store->setCodeControllerText(QStringLiteral("   "));
    store->setNewPasswordControllerText(QStringLiteral("NewPass12"));
    world.server->addFault(FakeFault::answer(FakeResponse::json({{"error", "password_reset_failed"}}, 400))
                               .on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password-code"))
                               .count(1));
    runTask(store->verificationConfirmationRecoveryPasswordParametersAsync());
    EXPECT_EQ(store->errorMessageCode(), QString()) << "a code of blanks is not empty";
    EXPECT_EQ(world.snackBarText(), QStringLiteral("User not found"));
    EXPECT_EQ(world.navigation.snackBars()->durationInSeconds(), 3);
    EXPECT_EQ(world.requestsTo(QStringLiteral("/auth/reset-password-code")), 1);
    world.navigation.snackBars()->hideCurrent();

}

// A confirmation that fails with no code the form knows says so, and nothing the person typed is
// lost: not the code, not the new password, not the sign-in password ("Send" empties it only once
// the new password is set).
TEST_P(AuthStoreInBothLanguages, AConfirmationWithoutAKnownAnswerSaysSoAndKeepsEverythingTyped)
{
    struct Case {
        const char *name;
        FakeFault fault;
        bool timesOut;
        const char *russian;
        const char *english;
    };
    const char *const wentWrongRu = "Что-то пошло не так. Попробуйте еще раз";
    const char *const wentWrongEn = "Something went wrong. Please try again!";
    // The last row differs from the others: the server's own "detail" text is shown as it came, so
    // both languages expect the same words.
    for (const Case &c : {Case{"503 with a body", FakeFault::status(503), false, wentWrongRu, wentWrongEn},
                          Case{"500 without a body", FakeFault::status(500, nullptr), false, wentWrongRu, wentWrongEn},
                          Case{"dropped", FakeFault::dropConnection(), false, wentWrongRu, wentWrongEn},
                          Case{"timed out", FakeFault::held(), true, "Превышено время ожидания. Попробуйте еще раз",
                               "Request timed out. Please try again"},
                          Case{"refused with its own words", FakeFault::status(422, {{"detail", "Try later"}}), false,
                               "Try later", "Try later"}}) {
        SCOPED_TRACE(c.name);
        world.router->go(QStringLiteral("/enter_code"));
        world.navigation.snackBars()->hideCurrent();
        world.server->clearFaults();
        // All four fields are filled again for each row, so a field wrongly emptied by one failure
        // cannot affect the next row.
        store->setEmailControllerText(sampleEmail);
        store->setPasswordControllerText(samplePassword);
        store->setCodeControllerText(QStringLiteral("123456"));
        store->setNewPasswordControllerText(QStringLiteral("NewPass12"));
        world.server->addFault(c.fault.on(QStringLiteral("POST"), QStringLiteral("/auth/reset-password-code")));
        // The task is started but not awaited yet, because the timed-out row has to move the clock
        // while the request is under way.
        auto sent = store->sendCodeClearingPasswordAsync();
        if (c.timesOut) {
            // The request must have reached the server before the clock moves, or the time could
            // pass before the time-out has begun to count. The clock belongs to the test, so no
            // real waiting is needed.
            ASSERT_TRUE(SignInWorld::waitUntil([&] { return world.server->heldCount() == 1; }));
            world.clock->advance(data::AuthAppServerApiClient::timeout);
        }
        // A task can be moved but not copied, so it is handed over here. The other rows finish
        // without any help from the clock.
        runTask(std::move(sent));
        EXPECT_EQ(world.snackBarText(), pick(c.russian, c.english));
        EXPECT_EQ(world.navigation.snackBars()->type(), SnackBarType::error);
        EXPECT_EQ(store->codeControllerText(), QStringLiteral("123456"));
        EXPECT_EQ(store->newPasswordControllerText(), QStringLiteral("NewPass12"));
        EXPECT_EQ(store->passwordControllerText(), samplePassword);
        EXPECT_EQ(world.location(), QStringLiteral("/enter_code"));
        EXPECT_FALSE(store->isLoading());
    }
    world.server->clearFaults();
    // Lets go of the request held for the timed-out row before the world is torn down.
    world.server->releaseHeld();
}

TEST_F(AuthStoreTest, FlowChangesClearOnlyTheEmailPasswordAndCodeMessages)
{
    // With empty forms, this check and the confirmation below raise all four messages between
    // them, which gives the flow change something to clear and something to leave.
    store->verificationRegistrationParameters(QStringLiteral("en"));
    runTask(store->verificationConfirmationRecoveryPasswordParametersAsync());
    // These are assertions because the checks after the flow change would mean nothing for a
    // message that had never been set.
    ASSERT_FALSE(store->errorMessageEmail().isEmpty());
    ASSERT_FALSE(store->errorMessageCode().isEmpty());
    ASSERT_FALSE(store->errorMessageNewPassword().isEmpty());
    ASSERT_FALSE(store->errorMessageIsAccept().isEmpty());

    store->changeAuthFlow(VariationAuthFlowScreen::recoveryPassword);
    EXPECT_EQ(world.location(), QStringLiteral("/recovery_password"));
    EXPECT_EQ(store->errorMessageEmail(), QString());
    EXPECT_EQ(store->errorMessageCode(), QString());
    EXPECT_EQ(store->errorMessageNewPassword(), QStringLiteral("Invalid password"));
    EXPECT_EQ(store->errorMessageIsAccept(), QStringLiteral("Accept the terms"));
}

TEST_F(AuthStoreTest, TheCodeFormsButtonsClearTheirFields)
{
    store->setEmailControllerText(sampleEmail);
    store->setPasswordControllerText(samplePassword);
    store->setCodeControllerText(QStringLiteral("1"));
    store->setNewPasswordControllerText(QStringLiteral("x"));
    // "Send" empties the sign-in password once the new one is set.
    world.backend->area<tervane::testing::FakeAuthArea>().recoveryRequested.insert(sampleEmail.toLower(), true);
    // The backend has been told that a recovery was requested for this e-mail, so the confirmation
    // can succeed without going through the code request first.
    store->setCodeControllerText(world.backend->area<tervane::testing::FakeAuthArea>().recoveryCode);
    store->setNewPasswordControllerText(QStringLiteral("NewPass12"));
    runTask(store->sendCodeClearingPasswordAsync());
    EXPECT_EQ(store->passwordControllerText(), QString());
    EXPECT_EQ(store->passwordText(), QString());
    // A successful confirmation empties both fields, so they are filled again. Otherwise the check
    // that "Cancel" clears them would pass on fields that were already empty.
    store->setCodeControllerText(QStringLiteral("1"));
    store->setNewPasswordControllerText(QStringLiteral("x"));

    store->returnToRecoveryPassword();
    EXPECT_EQ(world.location(), QStringLiteral("/recovery_password"));
    EXPECT_EQ(store->emailControllerText(), sampleEmail);
    EXPECT_EQ(store->codeText(), QString());
    EXPECT_EQ(store->newPasswordControllerText(), QString());
}

TEST_F(AuthStoreTest, GuestModeAndLeavingTheFormsAsAGuest)
{
    runTask(store->enterGuestModeAsync());
    EXPECT_TRUE(world.session->isGuest());
    // The store's own view of guest mode has to agree with the session's, since the forms read it
    // from the store.
    EXPECT_TRUE(store->isGuest());
    EXPECT_EQ(world.location(), QStringLiteral("/home"));

    // A guest who opened the forms from the settings leaves with "Back", still a guest.
    world.router->go(QStringLiteral("/login"));
    // "x" is not a valid e-mail, so the sign-in below stops at validation. That leaves a message
    // for closeAuthFlow() to clear and keeps the guest session untouched.
    store->setEmailControllerText(QStringLiteral("x"));
    store->setPasswordControllerText(samplePassword);
    store->setCodeControllerText(QStringLiteral("1"));
    runTask(store->verificationLoginParametersAsync());
    ASSERT_FALSE(store->errorMessageEmail().isEmpty());
    store->closeAuthFlow();
    EXPECT_EQ(world.location(), QStringLiteral("/home"));
    EXPECT_EQ(store->emailControllerText(), QString());
    EXPECT_EQ(store->emailText(), QString());
    EXPECT_EQ(store->passwordText(), QString());
    EXPECT_EQ(store->codeText(), QString());
    EXPECT_EQ(store->errorMessageEmail(), QString());
    EXPECT_TRUE(world.session->isGuest());
}

TEST_F(AuthStoreTest, TheDebugTextMasksSecrets)
{
    store->setEmailControllerText(sampleEmail);
    store->setPasswordControllerText(samplePassword);
    store->setCodeControllerText(QStringLiteral("123456"));
    const QString text = store->toString();
    // An empty message still gets its line, with nothing after the colon and the blank, so the
    // number of lines does not depend on the state.
    EXPECT_TRUE(text.startsWith(QStringLiteral("emailText: demo@tervane.test\nerrorMessageEmail: \nisAccept: false")));
    EXPECT_FALSE(text.contains(samplePassword));
    // The code from the e-mail is masked like the passwords, since it is enough to set a new one.
    EXPECT_FALSE(text.contains(QStringLiteral("123456")));
    // Eleven lines are joined by ten line breaks, with none after the last.
    EXPECT_EQ(text.count(u'\n'), 10);
}

TEST_F(AuthStoreTest, ADisposedStoreIgnoresEdits)
{
    // The store object stays alive after this, so a view may still report an edit. The setter must
    // then leave the observable text as it was, here empty.
    store->disposeControllers();
    store->setEmailControllerText(sampleEmail);
    EXPECT_EQ(store->emailText(), QString());
}
