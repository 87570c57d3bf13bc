/*
 * Checks what a failed request leads to: the snack bar text and its time on screen, the crash
 * report, the end of the session and the caller's onError. The fixture hands the handler callbacks
 * that write into plain lists and counters, and a fake clock that the tests advance by hand, so
 * the seconds between errors are exact. Tests that need a session or window check build a second
 * handler from the same dependencies, which writes into the same lists. The last test runs a real
 * logout over preferences in a temporary directory.
 */
#include "app/network/network_request_handler.h"
#include "data/auth/auth_remote_data_source.h"
#include "data/auth/auth_repository_impl.h"
#include "data/local_db/proxy_protocol_store.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "domain/usecases/auth/fetch_is_auth_use_case.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "shared/async/spawn.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace tervane;
using shared::RemoteException;
using shared::RemoteExceptionKind;
using shared::ServerError;
using tervane::testing::runTask;

namespace {

struct ShownSnackBar {
    QString text;
    int seconds = 0;
};

// The handler over a fake clock, recording what it shows, reports and starts.
class HandlerTest : public ::testing::Test {
protected:
    tervane::testing::FakeClock clock;
    shared::LocaleEnum language = shared::LocaleEnum::en;
    QList<ShownSnackBar> shown;
    QList<std::pair<RemoteExceptionKind, QString>> crashReports;
    int logOuts = 0;
    // Must stay below the members above, since its initializer calls dependencies(), which takes
    // the address of clock and captures this; members are built in declaration order and destroyed
    // in reverse.
    app::NetworkRequestHandler handler{dependencies()};

    app::NetworkRequestHandler::Dependencies dependencies()
    {
        app::NetworkRequestHandler::Dependencies d;
        d.clock = &clock;
        // The language is read at each call, so a test can switch it between requests without a
        // new handler.
        d.localizations = [this] { return shared::AppLocalizations(language); };
        d.showErrorSnackBar = [this](const QString &text, int seconds) { shown.append({text, seconds}); };
        d.endSession = [this] { ++logOuts; };
        d.recordError = [this](const RemoteException &error, const QString &reason) {
            crashReports.append({error.kind(), reason});
        };
        return d;
    }

    // Runs one request that fails with the given error and waits for its end, so the lists are
    // filled when it returns. A failure comes back as nullopt, not as an exception.
    std::optional<int> fail(RemoteException error, app::HandleOptions options = {})
    {
        return runTask(handler.handle(
            [error]() -> QCoro::Task<shared::Result<int>> { co_return shared::failure(error); }, std::move(options)));
    }
};

RemoteException serverDefined(QVariantMap messages)
{
    return RemoteException(RemoteExceptionKind::serverDefined, 400, ServerError(std::move(messages)));
}

} // namespace

TEST_F(HandlerTest, ASuccessIsReturnedWithoutAnyReport)
{
    const auto value = runTask(handler.handle([]() -> QCoro::Task<shared::Result<int>> { co_return 42; }));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(crashReports.isEmpty());
}

TEST_F(HandlerTest, EachKindIsReportedOnceWithItsTextAndCrashReason)
{
    struct Case {
        RemoteExceptionKind kind;
        const char *english;
        const char *russian;
        std::optional<QString> reason;
    };
    // noInternet, network and cancellation have no crash reason, so they must show their text and
    // report nothing; the other four must do both. serverDefined and refreshTokenFailed follow
    // other rules and have their own tests.
    const Case cases[] = {
        {RemoteExceptionKind::noInternet, "No internet connection", "Нет подключения к интернету", std::nullopt},
        {RemoteExceptionKind::network, "Something went wrong. Please try again!", "Что-то пошло не так. Попробуйте еще раз",
         std::nullopt},
        {RemoteExceptionKind::serverUndefined, "Something went wrong. Please try again!",
         "Что-то пошло не так. Попробуйте еще раз", QStringLiteral("Server undefined error")},
        {RemoteExceptionKind::badCertificate, "Something went wrong. Please try again!",
         "Что-то пошло не так. Попробуйте еще раз", QStringLiteral("API: bad certificate")},
        {RemoteExceptionKind::timeout, "Request timed out. Please try again", "Превышено время ожидания. Попробуйте еще раз",
         QStringLiteral("API: timeout")},
        {RemoteExceptionKind::cancellation, "Something went wrong. Please try again!",
         "Что-то пошло не так. Попробуйте еще раз", std::nullopt},
        {RemoteExceptionKind::unknown, "Something went wrong. Please try again!", "Что-то пошло не так. Попробуйте еще раз",
         QStringLiteral("Unhandled RemoteExceptionKind: RemoteExceptionKind.unknown")},
    };
    // Seven kinds in two languages give 14 runs through one handler, so whatever one run leaves
    // behind reaches the next.
    for (const auto language : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(shared::toString(c.kind).toStdString() + " " + shared::languageCode(language).toStdString());
            this->language = language;
            shown.clear();
            crashReports.clear();
            int onErrorRuns = 0;
            app::HandleOptions options;
            options.onError = [&](const RemoteException &error) {
                ++onErrorRuns;
                EXPECT_EQ(error.kind(), c.kind);
            };

            EXPECT_EQ(fail(RemoteException(c.kind), options), std::nullopt);

            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(language == shared::LocaleEnum::ru ? c.russian : c.english));
            EXPECT_EQ(shown[0].seconds, 5);
            EXPECT_EQ(onErrorRuns, 1);
            if (c.reason) {
                ASSERT_EQ(crashReports.size(), 1);
                EXPECT_EQ(crashReports[0].second, *c.reason);
            } else {
                EXPECT_TRUE(crashReports.isEmpty());
            }
            EXPECT_EQ(logOuts, 0);
            // Lets the snack bar's five seconds run out exactly; without this the next case's text
            // would be held back and shown would stay empty.
            clock.advance(5s);
        }
    }
}

TEST_F(HandlerTest, ServerMessagesChooseTheText)
{
    struct Case {
        const char *name;
        QVariantMap messages;
        const char *english;
        const char *russian;
    };
    // The cases fix the order of choice: a known error code wins even over a detail, so
    // user_exists_email with detail "x" shows the translated text; then comes detail, then
    // message, and last the general server error. Texts sent by the server are the same in both
    // languages, because they are passed on untranslated.
    const Case cases[] = {
        {"detail wins over message",
         {{QStringLiteral("detail"), QStringLiteral("Detail text")}, {QStringLiteral("message"), QStringLiteral("Message")}},
         "Detail text", "Detail text"},
        {"message alone", {{QStringLiteral("message"), QStringLiteral("Message")}}, "Message", "Message"},
        {"a detail that is not text counts as absent",
         {{QStringLiteral("detail"), 12}, {QStringLiteral("message"), QStringLiteral("Message")}}, "Message", "Message"},
        {"neither", {{QStringLiteral("error"), QStringLiteral("bad_request")}}, "Server error", "Ошибка сервера"},
        {"no server error at all", {}, "Server error", "Ошибка сервера"},
        {"user already registered",
         {{QStringLiteral("error"), QStringLiteral("user_exists_email")}, {QStringLiteral("detail"), QStringLiteral("x")}},
         "User already registered", "Пользователь уже зарегистрирован"},
        {"insufficient balance",
         {{QStringLiteral("error"), QStringLiteral("amount_gt_balance")}, {QStringLiteral("detail"), QStringLiteral("x")}},
         "Insufficient balance", "Недостаточно средств на балансе"},
    };
    for (const auto language : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            this->language = language;
            shown.clear();
            crashReports.clear();
            // An empty map stands for an exception without a ServerError, not for one with an
            // empty body.
            fail(c.messages.isEmpty() ? RemoteException(RemoteExceptionKind::serverDefined, 500) : serverDefined(c.messages));
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].text, QString::fromUtf8(language == shared::LocaleEnum::ru ? c.russian : c.english));
            EXPECT_EQ(shown[0].seconds, 5);
            ASSERT_EQ(crashReports.size(), 1);
            EXPECT_TRUE(crashReports[0].second.startsWith(u"Server error: RemoteExceptionKind.serverDefined / {"));
            clock.advance(5s);
        }
    }
}

TEST_F(HandlerTest, OnlyOneErrorSnackBarAtATime)
{
    // The timeout shows at 0 s and holds until 5 s, the error at 2 s is dropped, the one at 6 s
    // shows. Had the dropped error restarted the wait, it would last until 7 s and the third would
    // be lost.
    fail(RemoteException(RemoteExceptionKind::timeout));
    clock.advance(2s);
    fail(RemoteException(RemoteExceptionKind::network));
    EXPECT_EQ(shown.size(), 1) << "a second error within the first one's five seconds is dropped";
    clock.advance(4s);
    fail(RemoteException(RemoteExceptionKind::network));
    ASSERT_EQ(shown.size(), 2) << "six seconds after the first, the next one shows";
    EXPECT_EQ(shown[1].text, QStringLiteral("Something went wrong. Please try again!"));
    EXPECT_EQ(crashReports.size(), 1) << "the dropped failures are still crash-reported (timeout only here)";
}

TEST_F(HandlerTest, WithoutSnackBarsNothingShows)
{
    app::HandleOptions options;
    options.showSnackBarError = false;
    int onErrorRuns = 0;
    options.onError = [&](const RemoteException &) { ++onErrorRuns; };

    fail(RemoteException(RemoteExceptionKind::timeout), options);
    // Sent with no clock step in between: the first failure showed nothing, so there is nothing to
    // wait for, and both still reach onError and the crash reports.
    fail(serverDefined({{QStringLiteral("detail"), QStringLiteral("Broken")}}), options);

    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(logOuts, 0);
    EXPECT_EQ(onErrorRuns, 2);
    ASSERT_EQ(crashReports.size(), 2);
    EXPECT_EQ(crashReports[0].second, QStringLiteral("API: timeout"));
    EXPECT_FALSE(handler.isShowingError()) << "a hidden failure does not hold back the next snack bar";
}

TEST_F(HandlerTest, AFailedReloginLogsOutAndSaysTheSessionExpired)
{
    for (const auto language : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
        this->language = language;
        shown.clear();
        logOuts = 0;
        fail(RemoteException(RemoteExceptionKind::refreshTokenFailed));
        EXPECT_EQ(logOuts, 1);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, language == shared::LocaleEnum::ru ? QStringLiteral("Сессия истекла. Войдите заново")
                                                                    : QStringLiteral("Session expired. Please log in again"));
        EXPECT_EQ(shown[0].seconds, 3);
        // The hold ends at three seconds sharp, not at the five of other errors, and the second
        // language then starts with a free handler.
        clock.advance(3s);
        EXPECT_FALSE(handler.isShowingError()) << "the session-expired snack bar holds the handler for three seconds";
    }
}

TEST_F(HandlerTest, AGuestsRefusedRequestIsNoExpiredSession)
{
    // Guests and a session already ended: a 401 means the request needs a session they lack.
    auto d = dependencies();
    // With hasSession answering false, the same refreshTokenFailed that ends the session in the
    // test before must neither log out nor show or report anything.
    d.hasSession = [] { return false; };
    app::NetworkRequestHandler guestHandler(d);
    int onErrorRuns = 0;
    app::HandleOptions options;
    options.onError = [&onErrorRuns](const RemoteException &) { ++onErrorRuns; };
    runTask(guestHandler.handle(
        []() -> QCoro::Task<shared::Result<int>> {
            co_return shared::failure(RemoteException(RemoteExceptionKind::refreshTokenFailed));
        },
        options));
    EXPECT_TRUE(shown.isEmpty()) << "no \"Session expired\"";
    EXPECT_TRUE(crashReports.isEmpty());
    EXPECT_EQ(logOuts, 0);
    EXPECT_EQ(onErrorRuns, 1) << "the caller still learns of the failure";
    EXPECT_FALSE(guestHandler.isShowingError());

    // Other failures of a guest are reported as ever.
    runTask(guestHandler.handle([]() -> QCoro::Task<shared::Result<int>> {
        co_return shared::failure(RemoteException(RemoteExceptionKind::timeout));
    }));
    // The timeout came without a clock step, so its text could not have shown if the refused
    // request had taken up the snack bar.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(crashReports.size(), 1);
}

// A failed re-login ends the session and says so, whatever else was shown or how the request
// reports: a silent list load, right after another message, many requests failing together.
TEST_F(HandlerTest, AFailedReloginAlwaysEndsTheSessionAndSaysSoOnce)
{
    struct Case {
        const char *name;
        bool silent;
        bool afterAnotherMessage;
        int failures;
    };
    // The silent cases turn showSnackBarError off and must show the message all the same; the
    // cases after another message must break into that message's five seconds.
    const Case cases[] = {
        {"a silent paged load", true, false, 1},
        {"right after another message", false, true, 1},
        {"a silent load right after another message", true, true, 1},
        {"three loads failing together", true, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.advance(10s);
        shown.clear();
        logOuts = 0;
        if (c.afterAnotherMessage)
            fail(RemoteException(RemoteExceptionKind::noInternet));
        app::HandleOptions options;
        options.showSnackBarError = !c.silent;
        for (int i = 0; i < c.failures; ++i)
            fail(RemoteException(RemoteExceptionKind::refreshTokenFailed), options);
        EXPECT_EQ(logOuts, c.failures) << "each failure asks for the end; the session's end runs once";
        // The noInternet text counts too: one earlier message plus one expiry make 2, while three
        // failures without an earlier message still make 1.
        ASSERT_EQ(shown.size(), c.afterAnotherMessage ? 2 : 1);
        EXPECT_EQ(shown.back().text, QStringLiteral("Session expired. Please log in again"));
        EXPECT_EQ(shown.back().seconds, 3);
        // Other errors still wait for it to pass.
        fail(RemoteException(RemoteExceptionKind::timeout));
        EXPECT_EQ(shown.size(), c.afterAnotherMessage ? 2 : 1);
    }
}

TEST_F(HandlerTest, SessionExpiredIsSaidOncePerSessionEvenWhenItsEndTakesLong)
{
    bool signedIn = true;
    auto d = dependencies();
    d.hasSession = [&signedIn] { return signedIn; };
    app::NetworkRequestHandler ending(d);
    const auto expire = [&ending] {
        runTask(ending.handle([]() -> QCoro::Task<shared::Result<int>> {
            co_return shared::failure(RemoteException(RemoteExceptionKind::refreshTokenFailed));
        }));
    };
    expire();
    // The end is still stopping the VPN; loads keep failing.
    clock.advance(10s);
    // Ten seconds is well past the three of the message, so time alone must not allow it again
    // while hasSession still answers true. The fixture's own handler, which has no hasSession,
    // does say it again once the three seconds are over.
    expire();
    EXPECT_EQ(shown.size(), 1);
    // It has ended; the next account's session expires in its turn.
    signedIn = false;
    // No request runs while signedIn is false, only the clock moves, so this step is the handler's
    // one chance to see that the first session ended.
    clock.advance(2s);
    signedIn = true;
    expire();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text, QStringLiteral("Session expired. Please log in again"));
    EXPECT_EQ(logOuts, 3);
}

TEST_F(HandlerTest, AFailureBeforeTheWindowExistsHoldsNothingBack)
{
    bool windowShown = false;
    auto d = dependencies();
    d.canShowSnackBar = [&windowShown] { return windowShown; };
    app::NetworkRequestHandler early(d);
    const auto failWith = [&early](RemoteExceptionKind kind) {
        runTask(early.handle(
            [kind]() -> QCoro::Task<shared::Result<int>> { co_return shared::failure(RemoteException(kind)); }));
    };

    // The countries list fails while the splash is still being built.
    failWith(RemoteExceptionKind::network);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(early.isShowingError());
    EXPECT_EQ(crashReports.size(), 0) << "network failures are not crash-reported";

    windowShown = true;
    // No clock step since the network failure: had that one counted as shown, this text would be
    // held back for five seconds.
    failWith(RemoteExceptionKind::timeout);
    ASSERT_EQ(shown.size(), 1) << "the first error on the first screen shows";
    EXPECT_EQ(shown[0].text, QStringLiteral("Request timed out. Please try again"));
}

TEST_F(HandlerTest, AnExceptionOfTheRequestItselfReachesTheCaller)
{
    // The co_return is not reached but makes the lambda a coroutine; without it the throw would
    // leave the plain call before there is a task to await. As a coroutine it keeps the exception
    // in the task, from where it is rethrown to whoever awaits.
    auto throwing = []() -> QCoro::Task<shared::Result<int>> {
        throw std::runtime_error("broken request");
        co_return 0;
    };
    EXPECT_THROW(runTask(handler.handle(throwing)), std::runtime_error);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(HandlerTest, AFailedReloginClearsTheTokensAndTheBareSelectionOnly)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    auto store = std::make_shared<data::KeyValueStore>(directory.filePath(QStringLiteral("preferences.json")));
    store->load();
    auto encrypted = std::make_shared<data::EncryptedStore>(
        store, std::make_shared<data::KeyFileStorage>(directory.filePath(QStringLiteral("preferences.key"))));
    auto preferences = std::make_shared<data::AppPreferences>(store, encrypted);
    // The bare selection is written before an e-mail is known, the per-user one after.
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(7)));
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("access"))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(QStringLiteral("refresh"))));
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("User@Example.com"), QStringLiteral("Secret1A"))));
    // The same call as with 7 above, but now the e-mail is known, so 9 goes under the per-user
    // key: the store holds 7 under idSelectedProxy and 9 under perUserKey.
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(9)));
    const QString perUserKey = preferences->selectedProxyKey();
    // If the two keys were equal, the checks below would contradict each other: one wants the
    // entry gone, the other wants 9.
    ASSERT_NE(perUserKey, data::keys::idSelectedProxy);

    // The program's sign-out road: the auth repository over its remote source, which forgets the
    // per-proxy protocol choices and then the current user's session data. The web API is not
    // asked.
    auto protocols = std::make_shared<data::InMemoryProxyProtocolStore>();
    // One choice is stored so that the empty list at the end proves a deletion.
    runTask(protocols->saveProxyType(7, QStringLiteral("VLESS")));
    auto authRepository = std::make_shared<data::AuthRepositoryImpl>(std::make_shared<data::AuthRemoteDataSource>(
        nullptr, preferences, [protocols] { return protocols->deleteAllProxyTypes(); }));
    auto logout = std::make_shared<domain::RequestLogoutUseCase>(authRepository);
    auto d = dependencies();
    bool loggedOut = false;
    d.endSession = [logout, &loggedOut] {
        // endSession returns nothing to wait for, so the logout is spawned and sets the flag when
        // done. The lambda takes its state as parameters, which are copied into the coroutine
        // frame; captures would be gone with the temporary lambda.
        shared::spawn([](std::shared_ptr<domain::RequestLogoutUseCase> useCase, bool *done) -> QCoro::Task<> {
            co_await useCase->execute();
            *done = true;
        }(logout, &loggedOut));
    };
    app::NetworkRequestHandler programHandler(d);

    runTask(programHandler.handle([]() -> QCoro::Task<shared::Result<int>> {
        co_return shared::failure(RemoteException(RemoteExceptionKind::refreshTokenFailed));
    }));
    // The request can return before the spawned logout has finished, so events are processed until
    // the flag is set; the checks below could otherwise read preferences that are only half
    // cleared.
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return loggedOut; }));

    EXPECT_TRUE(runTask(preferences->accessToken()).isEmpty());
    EXPECT_TRUE(runTask(preferences->refreshToken()).isEmpty());
    // Asked of the store directly, because preferences picks the key by user and would look at the
    // per-user one.
    EXPECT_FALSE(store->contains(data::keys::idSelectedProxy));
    // The e-mail stays, and with it the per-user key, so the selection 9 can still be found for
    // that user.
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("User@Example.com"));
    EXPECT_EQ(store->getInt(perUserKey), 9);
    // The stored password is only needed while signed in, so it goes with the tokens.
    EXPECT_TRUE(runTask(preferences->passwordUser()).isEmpty());
    EXPECT_TRUE(protocols->choices().isEmpty()) << "the per-proxy protocol choices go too";
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, QStringLiteral("Session expired. Please log in again"));
    EXPECT_EQ(shown[0].seconds, 3);
}
