// The local-proxy form's state as the program's factory makes it, over the program's own local
// database and preferences in the world's home (their key in the scripted keyring): the protocol
// and method rules, validation with its messages and focus, the record a save stores, and how
// the form ends after a save, a failure or an Active Directory choice.
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/local_proxy_form_store.h"

#include "app/logic/proxy/proxy_service.h"
#include "testing/program/program_test.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "data/preferences/app_preferences.h"
#include "di/shell_providers.h"
#include "di/store_factories.h"
#include "router/app_routes.h"
#include "router/router.h"
#include "shared/async/spawn.h"
#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "testing/fake_daemon/daemon_test_driver.h"
#include "testing/support/scripted_secret_service.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tervane;
using namespace std::chrono_literals;
using app::LocalProxyFormField;
using app::LocalProxyFormStore;
using domain::LocalProxyAuthenticationMethod;
using domain::LocalProxyModel;
using shared::TypeProxyEnum;
using tervane::testing::ScriptedSecretService;

namespace {

// The form as the screen opens it, from the program's factory: in the desktop side panel above
// the proxy list (and another page, so a double close would show), or on a phone's router stack.
// The program runs without a session: local proxies need none.
class LocalProxyFormTest : public tervane::testing::ProgramTest {
protected:
    // The locale is fixed at construction since startHere() hands l10n to the program's
    // localization service. The expected texts built with pick() come from the same object, so
    // form and test speak one language.
    explicit LocalProxyFormTest(shared::LocaleEnum locale = shared::LocaleEnum::en)
        : l10n(locale)
    {
    }

    // The keyring is made before the world opens. If openWorld() fails, the assertion leaves
    // SetUp() here, so startHere() never runs over a half-built world.
    void SetUp() override
    {
        secrets = std::make_shared<ScriptedSecretService>();
        ASSERT_NO_FATAL_FAILURE(openWorld());
        startHere();
    }
    // What was made from the program goes before the program: the form, then the factory that made
    // it, then the service. phoneRouter stays until the fixture is destroyed, because navigation()
    // was given only its raw pointer and must not outlive it.
    void TearDown() override
    {
        store.reset();
        factory.reset();
        service.reset();
        closeWorld();
    }

    // The program's start in the fixture's home (again after restartProgram): its container, the
    // phone's routes without a session's redirect, the language, the form's factory over the
    // program's own wiring (its side panel among it), and the form open in the side panel and on
    // the phone's stack.
    void startHere()
    {
        // The start comes first: the navigation, the locator, the panel and the shell wiring used
        // below all belong to the running program.
        startProgram();
        app::RouteContext context;
        context.isDesktop = false;
        app::Router::Options options;
        options.isDesktop = false;
        phoneRouter = std::make_unique<app::Router>(app::appRoutes(context), options);
        // Only a pointer is lent here; phoneRouter keeps the ownership.
        navigation().setRouter(phoneRouter.get());
        // The language is in place before the factory is made and the first form opened, so their
        // messages can be compared with pick().
        locator().get<shared::LocalizationService>()->setLocalizations(l10n);
        service = locator().get<app::ProxyService>();
        // The maker returns a bare pointer, which the unique_ptr takes over.
        factory.reset(app::makeLocalProxyFormFactory(shellWiring()));
        navigation().setRootViewAttached(true);
        // Only two pages are opened by hand, yet panelWithForm expects three names: /my_proxy at
        // the bottom is what attach() leaves in the panel.
        panel().attach();
        panel().open(QStringLiteral("/about_proxy"));
        panel().open(QStringLiteral("/local_proxy_form"));
        // go() sets the base page and push() stacks the form on it, so closing the form on a phone
        // leads back to /my_proxy.
        router()->go(QStringLiteral("/my_proxy"));
        router()->push(QStringLiteral("/my_proxy/local_proxy_form"));
    }
    [[nodiscard]] app::Router *router() const { return phoneRouter.get(); }

    // The next start of the program finds the keyring locked: the preferences' key, and so every
    // stored password, waits for the unlock prompt, which stays open until answered().
    void restartWithLockedKeyring()
    {
        // These three belong to the program about to end, so they are dropped before it restarts;
        // startHere() makes the service and factory again. A form reference taken before this call
        // is dead, and the test has to call open() again.
        store.reset();
        factory.reset();
        service.reset();
        // The keyring is changed before the restart so that even the start finds it locked. With
        // holdPrompts the prompt opens but gets no answer; promptAnswer is what it will give once
        // releasePrompt() lets it go.
        secrets->locked = true;
        secrets->holdPrompts = true;
        secrets->promptAnswer = ScriptedSecretService::Answer::present;
        restartProgram();
        startHere();
    }
    // The user unlocks the keyring; what waited for the key goes on.
    void answered()
    {
        // A failed assertion leaves only this helper, not the test. Callers therefore wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(secrets->promptIsOpen());
        secrets->releasePrompt();
        // Unlocking is not immediate, so the loop is driven until the keyring reports it. The
        // settle() after it delivers what was queued by then, such as a password on its way to the
        // form.
        ASSERT_TRUE(tervane::testing::drive(*clock, [this] { return !secrets->locked; }));
        settle();
    }

    // An empty QVariant asks for a new form, one holding a LocalProxyModel for an edit. The new
    // store is created before the old one is destroyed, and the old one's reference then dangles:
    // a test must use only the reference from its latest open(). The settle() lets a password that
    // needs no prompt arrive before the test looks.
    LocalProxyFormStore &open(std::optional<LocalProxyModel> editing = std::nullopt, bool isDesktop = true)
    {
        store.reset(factory->create(editing ? QVariant::fromValue(*editing) : QVariant(), isDesktop, nullptr));
        settle();
        return *store;
    }

    // A form that passes validation under credentials.
    void fillValid()
    {
        // Works on the current store, so open() has to come first. Protocol and method are left as
        // they are, which on a new form means HTTP with credentials.
        store->setNameControllerText(QStringLiteral("Office"));
        store->setHostControllerText(QStringLiteral("192.0.2.10"));
        store->setPortControllerText(QStringLiteral("8080"));
        store->setUsernameControllerText(QStringLiteral("alice"));
        store->setPasswordControllerText(QStringLiteral("secret"));
    }

    // Runs only what is queued; work that waits for a held keyring prompt stays pending.
    static void settle() { tervane::testing::processPostedEvents(); }

    // Runs the submit to its end. It would not return from a save held up by the keyring prompt,
    // which is why the test of a second submit starts its first one with spawn().
    void submit() { finish(store->submitLocalProxyFormAsync()); }

    // The local proxies the program holds, as its last save or load left them.
    [[nodiscard]] QList<LocalProxyModel> records() const { return service->localProxyList(); }
    // The password stored for a record; empty when none is.
    [[nodiscard]] QString passwordOf(const LocalProxyModel &record)
    {
        // A record without a secret name has nothing to ask the service for. A name that yields no
        // password also ends as an empty string, so callers cannot tell the two apart.
        if (record.secretId.isEmpty())
            return {};
        return finish(service->fetchLocalProxyPassword(record.secretId)).value_or(QString());
    }
    // A proxy stored earlier, with its password.
    LocalProxyModel seed(LocalProxyModel proxy, const QString &password)
    {
        // Tests go on with the returned record, not the one passed in: its localId and secretId
        // are those of the stored proxy, and later lookups go by them.
        return finish(service->createLocalProxy(std::move(proxy), password));
    }

    // The preferences file cannot be written (a folder stands in its place) until mended.
    [[nodiscard]] static QString preferencesFile()
    {
        // The same path the program's preferences use, so a folder put here blocks the program's
        // own write.
        return QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json"));
    }
    static void breakPreferences()
    {
        // The file has to go first, because a folder cannot be made where a file stands. The
        // result of the removal is ignored, as there may be no file yet; mkpath() is the step that
        // counts.
        QFile::remove(preferencesFile());
        ASSERT_TRUE(QDir().mkpath(preferencesFile()));
    }
    // Leaves nothing at the path, so the next save writes the file anew.
    static void mendPreferences() { ASSERT_TRUE(QDir(preferencesFile()).removeRecursively()); }

    [[nodiscard]] QString pick(const char *russian, const char *english) const
    {
        // Both texts are decoded as UTF-8, which the Russian ones need; the locale in l10n decides
        // which is returned.
        return l10n.pick(QString::fromUtf8(russian), QString::fromUtf8(english));
    }
    [[nodiscard]] QString required() const { return pick("Обязательное поле", "Required field"); }
    [[nodiscard]] QString snackBar() { return navigation().snackBars()->text(); }

    // Members are destroyed from last to first, so the form goes before the factory and the
    // factory before the service even if TearDown() did not reset them. Keep this order when
    // adding a member.
    shared::AppLocalizations l10n;
    std::unique_ptr<app::Router> phoneRouter;
    std::shared_ptr<app::ProxyService> service;
    std::unique_ptr<app::LocalProxyFormFactory> factory;
    std::unique_ptr<LocalProxyFormStore> store;
};

// Tests whose expected messages differ by language use this fixture; each runs once for every
// locale in the instantiation at the end.
class LocalProxyFormInBothLanguages : public LocalProxyFormTest,
                                      public ::testing::WithParamInterface<shared::LocaleEnum> {
protected:
    // GetParam() is static in GoogleTest, so it can be used here although the parameter interface
    // is constructed after LocalProxyFormTest.
    LocalProxyFormInBothLanguages()
        : LocalProxyFormTest(GetParam())
    {
    }
};

// Listed from bottom to top. One close leaves first(2), that is /my_proxy and /about_proxy; a
// second would leave /my_proxy alone and fail the comparison.
const QStringList panelWithForm{QStringLiteral("/my_proxy"), QStringLiteral("/about_proxy"),
                                QStringLiteral("/local_proxy_form")};

// A record as a proxy stored earlier: its id and secret come from the store that holds it.
LocalProxyModel storedProxy()
{
    // The id 42 and "secret-42" matter only while the record has not gone through seed(): no
    // password is stored under that name. The exit address and country are filled in so that a
    // test can see whether a save keeps or drops them.
    LocalProxyModel proxy;
    proxy.localId = 42;
    proxy.name = QStringLiteral("Old office");
    proxy.host = QStringLiteral("198.51.100.7");
    proxy.port = 3128;
    proxy.protocol = TypeProxyEnum::http;
    proxy.authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    proxy.username = QStringLiteral("bob");
    proxy.secretId = QStringLiteral("secret-42");
    proxy.publicIp = QStringLiteral("203.0.113.9");
    proxy.countryCode = QStringLiteral("nl");
    proxy.createdAt = QStringLiteral("2025-06-01T10:00:00.000+00:00");
    proxy.updatedAt = QStringLiteral("2025-06-02T10:00:00.000+00:00");
    return proxy;
}

} // namespace

// Basic HTTP and SOCKS exclude each other, and the later choice wins by changing the other value.
// Credentials, address and Active Directory go with either protocol.
TEST_F(LocalProxyFormTest, ProtocolAndMethodFollowEachOther)
{
    using M = LocalProxyAuthenticationMethod;
    using P = TypeProxyEnum;
    // An empty member means that setter is not called, so a step can change one value and leave
    // the form to adjust the other.
    struct Step {
        std::optional<P> protocol;
        std::optional<M> method;
    };
    struct Case {
        const char *what;
        QList<Step> steps;
        P protocol;
        M method;
    };
    // The third row in full: SOCKS with the initial credentials; then basic HTTP, which turns the
    // protocol to HTTP; then SOCKS again, which turns the method back to credentials. The expected
    // pair is SOCKS with credentials, not SOCKS with basic HTTP.
    const Case cases[] = {
        {"a new form", {}, P::http, M::credentials},
        {"basic HTTP chosen under SOCKS switches to HTTP", {{P::socks, {}}, {{}, M::basicHttp}}, P::http, M::basicHttp},
        {"SOCKS chosen under basic HTTP switches to credentials",
         {{P::socks, {}}, {{}, M::basicHttp}, {P::socks, {}}},
         P::socks,
         M::credentials},
        {"HTTP chosen again keeps basic HTTP", {{{}, M::basicHttp}, {P::http, {}}}, P::http, M::basicHttp},
        {"SOCKS keeps credentials", {{P::socks, {}}}, P::socks, M::credentials},
        {"SOCKS keeps the address method", {{{}, M::ipAddress}, {P::socks, {}}}, P::socks, M::ipAddress},
        {"SOCKS keeps Active Directory", {{{}, M::activeDirectory}, {P::socks, {}}}, P::socks, M::activeDirectory},
        {"the address method leaves SOCKS", {{P::socks, {}}, {{}, M::ipAddress}}, P::socks, M::ipAddress},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each row, so no choice carries over from the row before.
        auto &form = open();
        for (const auto &step : c.steps) {
            if (step.protocol)
                form.setProtocol(*step.protocol);
            if (step.method)
                form.setAuthenticationMethod(*step.method);
        }
        EXPECT_EQ(form.protocol(), c.protocol);
        EXPECT_EQ(form.authenticationMethod(), c.method);
    }
}

TEST_F(LocalProxyFormTest, TheAddressMethodClearsOnlyTheCredentialMessages)
{
    // Submitting the untouched form gives all five fields the required message. Choosing the
    // address method then takes back the two for fields it does not use, without a new validation
    // of the rest.
    auto &form = open();
    submit();
    ASSERT_EQ(form.usernameError(), required());
    ASSERT_EQ(form.passwordError(), required());

    form.setAuthenticationMethod(LocalProxyAuthenticationMethod::ipAddress);
    EXPECT_TRUE(form.usernameError().isEmpty());
    EXPECT_TRUE(form.passwordError().isEmpty());
    EXPECT_EQ(form.nameError(), required());
    EXPECT_EQ(form.hostError(), required());
    EXPECT_EQ(form.portError(), required());
}

TEST_P(LocalProxyFormInBothLanguages, ValidationSetsEveryMessageAndFocusesTheFirstWrongField)
{
    // These two are for text that is present but wrong; an empty or blank host or port gets the
    // required message instead.
    const QString host = pick("Введите корректный IP-адрес или домен", "Enter a valid IP address or domain");
    const QString port = pick("Введите порт от 1 до 65535", "Enter a port from 1 to 65535");
    const QString req = required();
    // A null QString equals an empty one, so it stands for a field without a message.
    const QString ok;
    using F = LocalProxyFormField;
    using M = LocalProxyAuthenticationMethod;
    // The rows name only what differs from a valid form. Designated initializers must follow the
    // order of declaration, so a new member's place here decides its place in the rows.
    struct Case {
        // Fields left null keep the valid form's text.
        const char *name = nullptr;
        const char *host = nullptr;
        const char *port = nullptr;
        const char *username = nullptr;
        const char *password = nullptr;
        M method = M::credentials;
        QStringList errors; // name, server, port, user name, password
        F focus = F::none;
    };
    // The limits are tried from both sides: ports 1 and 65535 pass, 0 and 65536 fail. A host may
    // be an IPv4 or IPv6 address, a single label or a dotted name; a closing dot, an underscore,
    // or a hyphen at either end of a label is refused. Where several fields are wrong, each gets
    // its message and the focus goes to the first in form order: a bad host, port "0" and no
    // password focus the host.
    const QList<Case> cases = {
        {.errors = {ok, ok, ok, ok, ok}},
        {.name = "", .host = "", .port = "", .username = "", .password = "",
         .errors = {req, req, req, req, req}, .focus = F::name},
        {.name = "   ", .errors = {req, ok, ok, ok, ok}, .focus = F::name},
        {.name = " Office ", .errors = {ok, ok, ok, ok, ok}},
        {.host = "", .errors = {ok, req, ok, ok, ok}, .focus = F::host},
        {.host = "  ", .errors = {ok, req, ok, ok, ok}, .focus = F::host},
        {.host = "proxy.example.com.", .errors = {ok, host, ok, ok, ok}, .focus = F::host},
        {.host = "-proxy.example.com", .errors = {ok, host, ok, ok, ok}, .focus = F::host},
        {.host = "proxy-.example.com", .errors = {ok, host, ok, ok, ok}, .focus = F::host},
        {.host = "proxy_1.example.com", .errors = {ok, host, ok, ok, ok}, .focus = F::host},
        {.host = " 192.0.2.10 ", .errors = {ok, ok, ok, ok, ok}},
        {.host = "2001:db8::1", .errors = {ok, ok, ok, ok, ok}},
        {.host = "my-proxy", .errors = {ok, ok, ok, ok, ok}},
        {.host = "proxy.example.com", .errors = {ok, ok, ok, ok, ok}},
        {.port = "", .errors = {ok, ok, req, ok, ok}, .focus = F::port},
        {.port = "0", .errors = {ok, ok, port, ok, ok}, .focus = F::port},
        {.port = "65536", .errors = {ok, ok, port, ok, ok}, .focus = F::port},
        {.port = "80a", .errors = {ok, ok, port, ok, ok}, .focus = F::port},
        {.port = "1", .errors = {ok, ok, ok, ok, ok}},
        {.port = "65535", .errors = {ok, ok, ok, ok, ok}},
        {.port = " 8080 ", .errors = {ok, ok, ok, ok, ok}},
        {.username = "", .errors = {ok, ok, ok, req, ok}, .focus = F::username},
        {.username = "  ", .errors = {ok, ok, ok, req, ok}, .focus = F::username},
        {.password = "", .errors = {ok, ok, ok, ok, req}, .focus = F::password},
        // The password is not trimmed: blanks alone are a password.
        {.password = "   ", .errors = {ok, ok, ok, ok, ok}},
        {.username = "", .password = "", .method = M::ipAddress, .errors = {ok, ok, ok, ok, ok}},
        {.username = "", .password = "", .method = M::basicHttp,
         .errors = {ok, ok, ok, req, req}, .focus = F::username},
        {.host = "bad host", .port = "0", .password = "", .errors = {ok, host, port, ok, req}, .focus = F::host},
        {.name = "", .host = "", .port = "", .username = "", .password = "", .method = M::ipAddress,
         .errors = {req, req, req, ok, ok}, .focus = F::name},
    };
    for (const auto &c : cases) {
        auto &form = open();
        fillValid();
        // Null and "" differ here: null skips the setter and keeps the valid text, while ""
        // empties the field.
        const auto apply = [](const char *text, void (LocalProxyFormStore::*setter)(const QString &),
                              LocalProxyFormStore &target) {
            if (text)
                (target.*setter)(QString::fromUtf8(text));
        };
        apply(c.name, &LocalProxyFormStore::setNameControllerText, form);
        apply(c.host, &LocalProxyFormStore::setHostControllerText, form);
        apply(c.port, &LocalProxyFormStore::setPortControllerText, form);
        apply(c.username, &LocalProxyFormStore::setUsernameControllerText, form);
        apply(c.password, &LocalProxyFormStore::setPasswordControllerText, form);
        form.setAuthenticationMethod(c.method);
        // The trace shows the field texts as the form holds them after the row was applied, since
        // the rows have no names of their own.
        SCOPED_TRACE(QStringList({form.nameControllerText(), form.hostControllerText(), form.portControllerText(),
                                  form.usernameControllerText(), form.passwordControllerText()})
                         .join(QStringLiteral(" | "))
                         .toStdString());
        // The focus starts on the port so that the submit has something to change: a valid form
        // must drop it, and a wrong name must move it.
        form.setFocusedField(F::port);
        // Saved proxies pile up over the rows, so the count is compared with the one before this
        // submit and not with a fixed number.
        const auto saves = records().size();

        submit();
        EXPECT_EQ(QStringList({form.nameError(), form.hostError(), form.portError(), form.usernameError(),
                               form.passwordError()}),
                  c.errors);
        EXPECT_EQ(form.focusedField(), c.focus);
        // Every row with a message also names a focus, so F::none marks the valid rows.
        const bool valid = c.focus == F::none;
        EXPECT_EQ(records().size(), saves + (valid ? 1 : 0)) << "a valid form is saved, any other is not";
    }
}

TEST_F(LocalProxyFormTest, FocusStepsMoveBetweenTheFields)
{
    using F = LocalProxyFormField;
    // The focus steps move to their field whatever is focused. The unfocus steps for port and
    // password act only if their own field has the focus, so a late step from one field cannot
    // take the focus from another; unfocusForm() drops it from the name as well.
    auto &form = open();
    form.focusHost();
    EXPECT_EQ(form.focusedField(), F::host);
    form.focusPort();
    EXPECT_EQ(form.focusedField(), F::port);
    form.unfocusPassword();
    EXPECT_EQ(form.focusedField(), F::port) << "the password's done step leaves another field alone";
    form.unfocusPort();
    EXPECT_EQ(form.focusedField(), F::none);

    form.setFocusedField(F::username);
    form.focusPassword();
    EXPECT_EQ(form.focusedField(), F::password);
    form.unfocusPort();
    EXPECT_EQ(form.focusedField(), F::password);
    form.unfocusPassword();
    EXPECT_EQ(form.focusedField(), F::none);

    form.setFocusedField(F::name);
    form.unfocusForm();
    EXPECT_EQ(form.focusedField(), F::none);
}

TEST_F(LocalProxyFormTest, EachFieldsChangeTakesTheTextAndClearsOnlyItsMessage)
{
    // One entry per field, in the form's order. The clear call takes the new text, stores it,
    // removes the message and returns the message now shown, which is empty.
    struct Field {
        std::function<QString(LocalProxyFormStore &, const QString &)> clear;
        std::function<QString(const LocalProxyFormStore &)> text;
        std::function<QString(const LocalProxyFormStore &)> error;
    };
    using S = LocalProxyFormStore;
    const Field fields[] = {
        {[](S &f, const QString &t) { return f.clearNameError(t); }, [](const S &f) { return f.nameControllerText(); },
         [](const S &f) { return f.nameError(); }},
        {[](S &f, const QString &t) { return f.clearHostError(t); }, [](const S &f) { return f.hostControllerText(); },
         [](const S &f) { return f.hostError(); }},
        {[](S &f, const QString &t) { return f.clearPortError(t); }, [](const S &f) { return f.portControllerText(); },
         [](const S &f) { return f.portError(); }},
        {[](S &f, const QString &t) { return f.clearUsernameError(t); },
         [](const S &f) { return f.usernameControllerText(); }, [](const S &f) { return f.usernameError(); }},
        {[](S &f, const QString &t) { return f.clearPasswordError(t); },
         [](const S &f) { return f.passwordControllerText(); }, [](const S &f) { return f.passwordError(); }},
    };
    auto &form = open();
    // Gives all five fields a message, so each can be seen to go on its own.
    submit();
    for (size_t index = 0; index < std::size(fields); ++index) {
        SCOPED_TRACE(index);
        // The text is not checked while typing: "typed 2" is no port, yet the port's message goes
        // and stays away until the next submit.
        const QString typed = QStringLiteral("typed %1").arg(index);
        EXPECT_TRUE(fields[index].clear(form, typed).isEmpty());
        EXPECT_EQ(fields[index].text(form), typed);
        // Messages go one by one: after index 1 the name and host have none, while port, user name
        // and password still have theirs.
        for (size_t other = 0; other < std::size(fields); ++other)
            EXPECT_EQ(fields[other].error(form).isEmpty(), other <= index) << "field " << other;
    }

    // After the screen has gone, edits change nothing.
    form.disposeControllers();
    // Both ways in are tried, the change handler and the plain setter; the texts from the loop,
    // "typed 0" and "typed 4", must remain.
    form.clearNameError(QStringLiteral("late"));
    form.setPasswordControllerText(QStringLiteral("late"));
    EXPECT_EQ(form.nameControllerText(), QStringLiteral("typed 0"));
    EXPECT_EQ(form.passwordControllerText(), QStringLiteral("typed 4"));
}

TEST_F(LocalProxyFormTest, AddingStoresTrimmedFieldsWithTheCurrentTime)
{
    using M = LocalProxyAuthenticationMethod;
    // The user name and password are what the record should hold, not what is typed; every row
    // types the same text below.
    struct Case {
        M method;
        TypeProxyEnum protocol;
        QString username;
        QString password;
    };
    const Case cases[] = {
        {M::credentials, TypeProxyEnum::socks, QStringLiteral("alice"), QStringLiteral(" p@ss word ")},
        {M::basicHttp, TypeProxyEnum::http, QStringLiteral("alice"), QStringLiteral(" p@ss word ")},
        // The address admits the client: no user name or password is stored, whatever was typed.
        {M::ipAddress, TypeProxyEnum::socks, QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        auto &form = open();
        form.clearNameError(QStringLiteral("  Office  "));
        form.clearHostError(QStringLiteral(" proxy.example.com "));
        form.clearPortError(QStringLiteral(" 8080 "));
        form.clearUsernameError(QStringLiteral(" alice "));
        form.clearPasswordError(QStringLiteral(" p@ss word "));
        // No pair in the table is one the coupling would alter, so the record must hold both
        // values as given.
        form.setProtocol(c.protocol);
        form.setAuthenticationMethod(c.method);
        // A copy from before the save, needed both for the count and to show that the new localId
        // is not in use already.
        const auto before = records();

        submit();
        ASSERT_EQ(records().size(), before.size() + 1) << "the save goes through the proxy service";
        const LocalProxyModel record = records().last();
        EXPECT_TRUE(std::none_of(before.begin(), before.end(), [&](const LocalProxyModel &earlier) {
            return earlier.localId == record.localId;
        })) << "a new record, not an earlier one changed";
        // Blanks around the name, host, port and user name are cut off, so " 8080 " becomes the
        // number 8080. The password keeps its blanks, as they may belong to it.
        EXPECT_EQ(record.name, QStringLiteral("Office"));
        EXPECT_EQ(record.host, QStringLiteral("proxy.example.com"));
        EXPECT_EQ(record.port, 8080);
        EXPECT_EQ(record.protocol, c.protocol);
        EXPECT_EQ(record.authenticationMethod, c.method);
        EXPECT_EQ(record.username, c.username);
        EXPECT_EQ(passwordOf(record), c.password);
        // A password is kept under a name of the store's own; without one nothing names any.
        EXPECT_EQ(record.secretId.isEmpty(), c.password.isEmpty());
        EXPECT_TRUE(record.publicIp.isEmpty());
        EXPECT_TRUE(record.countryCode.isEmpty());
        // Local wall time, and the same instant as the clock's.
        EXPECT_TRUE(record.createdAt.startsWith(clock->now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))))
            << record.createdAt.toStdString();
        // Compares instants, so the text must carry its offset from UTC: local digits without the
        // right one would name another moment.
        EXPECT_EQ(QDateTime::fromString(record.createdAt, Qt::ISODateWithMs), clock->now());
        EXPECT_EQ(record.updatedAt, record.createdAt);
        // Moves the clock so that each row expects its own time; one kept from the row before
        // would fail.
        clock->advance(1min);
    }
}

TEST_F(LocalProxyFormTest, EditingStartsFromTheRecordAndItsStoredPassword)
{
    // The changed pair is set before seed(), and the result replaces the local record, so that its
    // secretId names the password just stored.
    LocalProxyModel proxy = storedProxy();
    // A pair the coupling rules would not allow: a stored record is shown as it is.
    proxy.protocol = TypeProxyEnum::socks;
    proxy.authenticationMethod = LocalProxyAuthenticationMethod::basicHttp;
    proxy = seed(proxy, QStringLiteral(" hunter2 "));

    auto &form = open(proxy);
    EXPECT_TRUE(form.isEditing());
    EXPECT_EQ(form.nameControllerText(), proxy.name);
    EXPECT_EQ(form.hostControllerText(), proxy.host);
    EXPECT_EQ(form.portControllerText(), QStringLiteral("3128"));
    EXPECT_EQ(form.usernameControllerText(), proxy.username);
    EXPECT_EQ(form.passwordControllerText(), QStringLiteral(" hunter2 ")) << "the stored password, as stored";
    EXPECT_EQ(form.protocol(), TypeProxyEnum::socks);
    EXPECT_EQ(form.authenticationMethod(), LocalProxyAuthenticationMethod::basicHttp);

    // The address method has no password to load, though one is stored under the record's name.
    proxy.authenticationMethod = LocalProxyAuthenticationMethod::ipAddress;
    // This open() destroys the first form, so the reference named form must not be used below.
    auto &byAddress = open(proxy);
    EXPECT_TRUE(byAddress.passwordControllerText().isEmpty());
}

TEST_F(LocalProxyFormTest, APasswordArrivingLateNeverReplacesWhatWasTypedNorFillsAClosedForm)
{
    // Stored while the keyring is still open. The record and its password last through the
    // restarts because the home and the keyring stay the same.
    const LocalProxyModel proxy = seed(storedProxy(), QStringLiteral("hunter2"));

    // What the user typed is theirs, even a field they emptied again.
    for (const QString &typed : {QStringLiteral("typed"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        // Each round needs its own restart, as answered() leaves the keyring unlocked and the next
        // password would arrive at once.
        restartWithLockedKeyring();
        auto &form = open(proxy);
        ASSERT_TRUE(secrets->promptIsOpen()) << "the password waits for the keyring";
        // With the empty text the field looks just as it did before, yet it now counts as edited.
        // Emptiness alone therefore cannot decide whether the stored password may fill it.
        form.clearPasswordError(typed);
        ASSERT_NO_FATAL_FAILURE(answered());
        EXPECT_EQ(form.passwordControllerText(), typed);
    }

    // Untouched, the field takes the stored password when it arrives.
    restartWithLockedKeyring();
    // Shows that the rounds above prove something: without an edit, the same wait ends with the
    // password in the field.
    auto &untouched = open(proxy);
    EXPECT_TRUE(untouched.passwordControllerText().isEmpty());
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_EQ(untouched.passwordControllerText(), QStringLiteral("hunter2"));

    restartWithLockedKeyring();
    auto &closed = open(proxy);
    // The store object still exists when the answer comes, so the form itself has to ignore it
    // once its controllers are disposed.
    closed.disposeControllers();
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_TRUE(closed.passwordControllerText().isEmpty());
}

TEST_F(LocalProxyFormTest, AnUnreadablePasswordLeavesTheFieldEmptyAndTheSaveAsksForOne)
{
    // The record was never seeded, so its "secret-42" names no password. The other fields are
    // valid, which leaves the password as the only message and the focus target.
    auto &form = open(storedProxy());
    EXPECT_TRUE(form.passwordControllerText().isEmpty());
    submit();
    EXPECT_EQ(form.passwordError(), required());
    EXPECT_EQ(form.focusedField(), LocalProxyFormField::password);
    EXPECT_TRUE(records().isEmpty()) << "nothing was stored";
}

TEST_F(LocalProxyFormTest, EditingKeepsTheRecordsIdentityAndRenewsUpdatedAt)
{
    // The creation time is kept if the record has one; otherwise the save fills in the current
    // time, as for a new proxy.
    struct Case {
        const char *what;
        QString createdAt;
        bool keepsCreatedAt;
    };
    const Case cases[] = {
        {"with a creation time", QStringLiteral("2025-06-01T10:00:00.000+00:00"), true},
        {"without one", QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LocalProxyModel proxy = seed(storedProxy(), QStringLiteral("hunter2"));
        // The record as the form is handed it.
        proxy.createdAt = c.createdAt;
        // The second row finds the first row's proxy still stored, so the count is taken afresh
        // rather than assumed to be one.
        const auto before = records().size();
        // A day passes between storing and editing, so a renewed updatedAt cannot be mistaken for
        // the one from seed().
        clock->advance(24h);

        auto &form = open(proxy);
        form.clearNameError(QStringLiteral(" New office "));
        form.clearUsernameError(QStringLiteral(" carol "));
        submit();

        ASSERT_EQ(records().size(), before) << "nothing was added";
        // Kept in a variable because records() returns a new list at each call, and begin() and
        // end() must come from the same one.
        const auto stored = records();
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const LocalProxyModel &record) { return record.localId == proxy.localId; });
        ASSERT_NE(found, stored.end());
        const LocalProxyModel record = *found;
        EXPECT_EQ(record.name, QStringLiteral("New office"));
        EXPECT_EQ(record.host, proxy.host);
        EXPECT_EQ(record.port, 3128);
        EXPECT_EQ(record.username, QStringLiteral("carol"));
        EXPECT_EQ(record.publicIp, proxy.publicIp);
        EXPECT_EQ(record.countryCode, proxy.countryCode);
        EXPECT_EQ(QDateTime::fromString(record.createdAt, Qt::ISODateWithMs),
                  c.keepsCreatedAt ? QDateTime::fromString(c.createdAt, Qt::ISODateWithMs) : clock->now());
        EXPECT_EQ(QDateTime::fromString(record.updatedAt, Qt::ISODateWithMs), clock->now());
        // The password field was filled on opening and not edited, so the save must leave the same
        // password readable under the stored record's secret name.
        EXPECT_EQ(passwordOf(record), QStringLiteral("hunter2")) << "the password stays the record's";
    }
}

TEST_F(LocalProxyFormTest, AnotherServerForgetsTheExitAddressLearntThroughTheOldOne)
{
    // The public address and country describe where the old server leads out, so they hold only
    // while host and port stay the same. Changing the port alone, 3128 to 3129, is enough to drop
    // both.
    struct Case {
        const char *what;
        const char *host;
        const char *port;
        bool keepsExit;
    };
    const Case cases[] = {
        {"the same server, blanks around it", " 198.51.100.7 ", "3128", true},
        {"another host", "198.51.100.8", "3128", false},
        {"another port", "198.51.100.7", "3129", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LocalProxyModel proxy = seed(storedProxy(), QStringLiteral("hunter2"));
        auto &form = open(proxy);
        form.clearHostError(QString::fromLatin1(c.host));
        form.clearPortError(QString::fromLatin1(c.port));
        submit();
        const auto stored = records();
        const auto found = std::find_if(stored.begin(), stored.end(),
                                        [&](const LocalProxyModel &record) { return record.localId == proxy.localId; });
        // Stops before the iterator is used; with end() the next line would read past the list.
        ASSERT_NE(found, stored.end());
        const LocalProxyModel record = *found;
        ASSERT_EQ(record.port, QString::fromLatin1(c.port).toInt()) << "the edit was stored";
        EXPECT_EQ(record.publicIp, c.keepsExit ? proxy.publicIp : QString());
        EXPECT_EQ(record.countryCode, c.keepsExit ? proxy.countryCode : QString());
    }
}

TEST_P(LocalProxyFormInBothLanguages, ActiveDirectoryIsRefusedWithoutValidatingOrSaving)
{
    auto &form = open();
    // The other fields stay empty on purpose. If the submit validated them, the name would get the
    // required message, so its absence below shows that the method is refused first.
    form.setAuthenticationMethod(LocalProxyAuthenticationMethod::activeDirectory);
    // Gives the refusal a focus to drop; on a form without one the check for none would prove
    // nothing.
    form.setFocusedField(LocalProxyFormField::host);
    submit();

    EXPECT_EQ(snackBar(), pick("Интеграция с Active Directory пока не поддерживается",
                               "Active Directory integration is not supported yet"));
    EXPECT_EQ(navigation().snackBars()->type(), app::SnackBarType::error);
    EXPECT_TRUE(form.nameError().isEmpty()) << "nothing is validated";
    EXPECT_EQ(form.focusedField(), LocalProxyFormField::none);
    EXPECT_TRUE(records().isEmpty()) << "nothing was stored";
    EXPECT_FALSE(form.isCreating());
    EXPECT_EQ(panel().routeNames(), panelWithForm);
}

TEST_F(LocalProxyFormTest, ASecondSubmitWhileSavingValidatesAgainButSavesNothing)
{
    // A proxy stored earlier: the next password to store needs the key the keyring holds locked.
    seed(storedProxy(), QStringLiteral("hunter2"));
    restartWithLockedKeyring();
    // Counts the seeded proxy too, so one save means before + 1, which is two.
    const auto before = records().size();
    auto &form = open();
    fillValid();
    // Started without waiting for its end, as the save cannot finish until the prompt is answered.
    // settle() then takes it as far as that prompt.
    shared::spawn(form.submitLocalProxyFormAsync());
    settle();
    ASSERT_TRUE(form.isCreating());
    ASSERT_TRUE(secrets->promptIsOpen()) << "the save waits for the keyring";

    // An empty text also removes the message, so one found after the next submit must come from a
    // new validation.
    form.clearNameError(QString());
    submit();
    EXPECT_EQ(form.nameError(), required()) << "the second submit still validates";
    // With the name back the form is valid, so this third submit would save if the one in progress
    // did not hold it back. It ends at once although the prompt is still open.
    form.clearNameError(QStringLiteral("Office"));
    finish(form.submitLocalProxyFormAsync());

    ASSERT_NO_FATAL_FAILURE(answered());
    // answered() ends with the keyring unlocked, not with the save done, so the form's own flag is
    // awaited before counting.
    ASSERT_TRUE(tervane::testing::drive(*clock, [&] { return !form.isCreating(); }));
    EXPECT_EQ(records().size(), before + 1) << "one save";
    EXPECT_EQ(panel().routeNames(), panelWithForm.first(2)) << "the form closed once";
}

TEST_P(LocalProxyFormInBothLanguages, AFailedSaveKeepsTheFormOpenWithItsContents)
{
    // The file is blocked before the submit, so validation passes and it is the storing that
    // fails.
    ASSERT_NO_FATAL_FAILURE(breakPreferences());
    auto &form = open();
    fillValid();
    // A password no message of the store's own would contain.
    const QString password = QStringLiteral("p4ss-never-logged");
    // Replaces the "secret" from fillValid(), a word a log entry might hold for other reasons,
    // which would make the check below meaningless.
    form.setPasswordControllerText(password);
    // Collects the flag at each change signal. Exactly true then false shows that the form was
    // busy once and was released after the failure.
    QList<bool> busy;
    QObject::connect(&form, &LocalProxyFormStore::isCreatingChanged, &form,
                     [&busy, &form] { busy << form.isCreating(); });
    // The log may hold entries from the program's start; only those added from this position on
    // belong to the failed save.
    const auto logged = shared::Log::logger().history().size();

    submit();
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(snackBar(), pick("Что-то пошло не так. Попробуйте еще раз", "Something went wrong. Please try again!"));
    EXPECT_EQ(navigation().snackBars()->type(), app::SnackBarType::error);
    EXPECT_EQ(panel().routeNames(), panelWithForm);
    EXPECT_EQ(form.nameControllerText(), QStringLiteral("Office"));
    EXPECT_EQ(form.hostControllerText(), QStringLiteral("192.0.2.10"));
    EXPECT_EQ(form.portControllerText(), QStringLiteral("8080"));
    EXPECT_EQ(form.usernameControllerText(), QStringLiteral("alice"));
    EXPECT_EQ(form.passwordControllerText(), password);

    const auto &history = shared::Log::logger().history();
    QStringList entries;
    for (auto index = logged; index < history.size(); ++index)
        entries << history[index].text;
    const QString log = entries.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("[save local proxy]")) && log.contains(QStringLiteral("not saved")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(password)) << "the password is never logged";

    // The form is enabled again: the next try saves and closes it.
    EXPECT_TRUE(records().isEmpty()) << "the failed try stored nothing";
    ASSERT_NO_FATAL_FAILURE(mendPreferences());
    // Nothing is typed again: the contents that survived the failure are enough for the second
    // try.
    submit();
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(panel().routeNames(), panelWithForm.first(2));
}

TEST_F(LocalProxyFormTest, ASavedFormClosesItsPageOnDesktopAndOnPhones)
{
    // The panel and location expected after the save. Only the side the form was opened for may
    // change: on desktop the panel loses its top page and the router stays, on a phone the other
    // way round.
    struct Case {
        bool isDesktop;
        QStringList panel;
        QString location;
    };
    const Case cases[] = {
        {true, panelWithForm.first(2), QStringLiteral("/my_proxy/local_proxy_form")},
        {false, panelWithForm, QStringLiteral("/my_proxy")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.isDesktop ? "desktop" : "phone");
        // Both stacks are built anew in each round, since the desktop round has closed the panel's
        // form page. The phone round needs it back to show that the panel is left alone.
        panel().attach();
        panel().open(QStringLiteral("/about_proxy"));
        panel().open(QStringLiteral("/local_proxy_form"));
        router()->go(QStringLiteral("/my_proxy"));
        router()->push(QStringLiteral("/my_proxy/local_proxy_form"));
        settle();

        auto &form = open(std::nullopt, c.isDesktop);
        fillValid();
        submit();
        EXPECT_EQ(panel().routeNames(), c.panel);
        EXPECT_EQ(router()->location(), c.location);
        EXPECT_FALSE(form.isCreating());
        // A successful save closes the form without a message.
        EXPECT_TRUE(snackBar().isEmpty());
    }
}

// Runs each TEST_P above once in English and once in Russian.
INSTANTIATE_TEST_SUITE_P(Languages, LocalProxyFormInBothLanguages,
                         ::testing::Values(shared::LocaleEnum::en, shared::LocaleEnum::ru));
