// ProxyStore against a scripted engine and the real ProxyService over in-memory repositories: the
// cases not yet run over the program's own world (proxy_store_program_test.cpp): own proxies, the
// start over a running core, the connect outcomes of the protocol links, traffic readings and the
// default protocol while connected.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/tests/proxy_fakes.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/settings/tests/settings_use_cases.h"
#include "testing/support/run_task.h"
#include "vpn/singbox/singbox_config_builder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using domain::ProxyModel;
using domain::SessionState;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::localProxy;
using tervane::testing::ProxyWorld;
using tervane::testing::purchasedProxy;
using tervane::testing::ScriptedVpnEngine;

namespace {

// Builds the answer the scripted repository gives to an enable request; tests insert it under
// "<proxy id>/vless". The address goes into the link unchecked, so a caller can also make a link
// that cannot be parsed by passing a malformed address.
Json vlessAnswer(const QString &ip)
{
    Json answer = Json::object();
    answer["link"] = QStringLiteral("vless://8b1a9f0e-3c4d-4e5f-9a0b-1c2d3e4f5a6b@%1:443?security=tls#server").arg(ip);
    return answer;
}

// The Shadowsocks counterpart of vlessAnswer, inserted under "<proxy id>/shadowsocks". Only the
// address varies; the connect test for two proxies looks for the resulting outbound under the tag
// "ss-15".
Json ssAnswer(const QString &ip)
{
    Json answer = Json::object();
    answer["link"] = QStringLiteral("ss://Y2hhY2hhMjAtaWV0Zi1wb2x5MTMwNTpzZWNyZXQ@%1:8388#server").arg(ip);
    return answer;
}

// One world with a store; table cases make one each.
struct StoreHarness {
    // Declared because the deleted copy constructor below would otherwise suppress the implicit
    // default constructor.
    StoreHarness() = default;
    // The store is handed pointers to `localization` and `settings` and lambdas that capture
    // `this`, so a harness must stay at one address. Deleting the copies also keeps the compiler
    // from adding moves.
    StoreHarness(const StoreHarness &) = delete;
    StoreHarness &operator=(const StoreHarness &) = delete;
    ~StoreHarness()
    {
        // The store is null in tests that never call makeStore, such as the construction table.
        // Where there is one, it is disposed while the world, the engine and the settings are
        // still alive.
        if (store)
            store->disposeControllers();
        // Lets work that the disposal left queued run now, before the members it may touch are
        // destroyed.
        world.settle();
    }

    // A signed-in session whose service has loaded these active proxies with one of them current.
    void signedIn(QList<ProxyModel> active, qint64 currentId)
    {
        // The session and the repositories are filled before init, because init is what loads them
        // into the service. Changes a test makes to the repositories afterwards model data that
        // moved behind the service's back.
        world.setSession(SessionState::authenticated);
        world.proxies->active = std::move(active);
        // Zero leaves the repository's saved id as it is, so no particular proxy is asked for.
        if (currentId != 0)
            world.proxies->savedId = currentId;
        // The user's own address and country before any connect. They differ from the proxies'
        // values, so a test can tell which of the two the store is showing.
        world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
        world.finish(world.service->init(false));
    }

    // The guest counterpart of signedIn. Each proxy gets a stored password under its secretId,
    // because a connect with user name and password fails without one; tests of that failure clear
    // the passwords afterwards. With an empty list the guest has nothing selected.
    void guestWithLocal(QList<domain::LocalProxyModel> locals)
    {
        world.setSession(SessionState::guest);
        for (const auto &proxy : locals) {
            world.locals->proxies << proxy;
            world.locals->passwords.insert(proxy.secretId, QStringLiteral("local-password"));
        }
        world.finish(world.service->init(true));
    }

    // Call it after signedIn or guestWithLocal, and after setting `useSettings` or
    // `engine->running`: the store takes its first state from the service and the engine while it
    // is built. Changes to `defaultProtocol` may come later.
    void makeStore()
    {
        ProxyStore::Dependencies dependencies;
        dependencies.proxyService = world.service.get();
        dependencies.session = world.session.get();
        dependencies.localization = &localization;
        // Reads the field on each call, so a test can change the default after the store exists.
        // Nothing announces such a change, which
        // ATrafficReadingRecomputesOnlyTheValuesThatShowTraffic depends on.
        dependencies.defaultProtocol = [this] { return defaultProtocol; };
        // Without this the store has no settings object to listen to, and the default protocol
        // comes from the field through the lambda above alone.
        if (useSettings)
            dependencies.settings = &settings;
        dependencies.engine = engine;
        dependencies.clock = world.clock;
        // The counter goes up before the possible throw, so an attempt that fails is counted too.
        // The exception is kept in the task and reaches the code that awaits it.
        dependencies.updateBalance = [this]() -> QCoro::Task<> {
            ++balanceUpdates;
            if (balanceFails)
                throw std::runtime_error("the balance did not load");
            co_return;
        };
        store = std::make_unique<ProxyStore>(std::move(dependencies));
        // The constructor can start work of its own, such as adopting a running core. Settling
        // here lets tests look at the outcome straight away.
        world.settle();
    }

    // Connects and, unless asked not to, lets the first latency test run out.
    void connect(bool endLatencyTest = true)
    {
        // A tap toggles, so this helper expects the store to be off when it is called. The ASSERT
        // below needs a function returning void, and on failure it prints the store's own error
        // text.
        world.finish(store->onTapMainButtonAsync());
        ASSERT_EQ(store->stateProxy(), StateProxy::on) << store->connectErrorMessage().toStdString();
        if (endLatencyTest) {
            // 16 s is past the limit of the latency test: the test below finds it still running
            // after 14 s and finished after 16 s. Without this step the test started by the
            // connect would still be running, and a later request for one would be dropped.
            world.clock->advance(16s);
            world.settle();
        }
    }

    // Members are initialised in the order they are declared, and the engine, the settings
    // repository and the settings all take their clock or request runner from the world, so it has
    // to come first.
    ProxyWorld world;
    std::shared_ptr<ScriptedVpnEngine> engine = std::make_shared<ScriptedVpnEngine>(world.clock);
    shared::LocalizationService localization;
    // HTTP is the protocol in effect for a purchased proxy without a choice of its own, which is
    // why most tests expect tags such as "http-12".
    TypeProxyEnum defaultProtocol = TypeProxyEnum::http;
    // The real settings as the default protocol's source, when a test asks for them.
    bool useSettings = false;
    std::shared_ptr<tervane::testing::FakeSettingsRepository> settingsRepository =
        std::make_shared<tervane::testing::FakeSettingsRepository>(world.clock);
    // It exists in each harness but reaches the store only with `useSettings`. It works on
    // `settingsRepository`, so that member must be declared above it.
    app::SettingsService settings{
        world.requests, tervane::testing::UseCaseSet(tervane::testing::settingsUseCases(settingsRepository))};
    int balanceUpdates = 0;
    bool balanceFails = false;
    // Declared last so that it is destroyed first, while the objects it holds pointers to still
    // exist.
    std::unique_ptr<ProxyStore> store;
};

// Inheriting the harness lets a test use `world`, `engine` and `store` by name, while table tests
// make a separate StoreHarness for each case. Cleanup is left to the harness's destructor, so no
// TearDown is needed.
class ProxyStoreTest : public ::testing::Test, protected StoreHarness {
};

} // namespace

// Builds the store by hand over different selections, sessions and core states. Adoption needs a
// signed-in session, a selected proxy and a running core together; with one of them missing the
// state is disabled or off and the core is left alone.
TEST_F(ProxyStoreTest, ConstructionTakesTheStateFromTheSelectionAndARunningCore)
{
    struct Case {
        const char *name;
        bool selected;
        bool coreRuns;
        StateProxy expected;
        SessionState session = SessionState::authenticated;
        // The running core's configuration holds the selected proxy's outbound.
        bool outboundKnown = true;
    };
    for (const Case &c : {Case{"nothing selected", false, true, StateProxy::disabled},
                          Case{"selected, core stopped", true, false, StateProxy::off},
                          Case{"selected, core running: adopted", true, true, StateProxy::on},
                          Case{"signed out: not adopted", true, true, StateProxy::off, SessionState::unauthorized},
                          Case{"adopted without the selection's outbound: connected anew", true, true, StateProxy::on,
                               SessionState::authenticated, false}}) {
        SCOPED_TRACE(c.name);
        // Each case has a world of its own, so calls recorded for one cannot satisfy the checks of
        // the next. The fixture's own world stays unused here.
        ProxyWorld caseWorld;
        caseWorld.setSession(c.session);
        if (c.selected)
            caseWorld.proxies->active = {purchasedProxy(12)};
        // Run for the case without proxies as well, so "disabled" there means that loading found
        // nothing to select, not that loading had not happened.
        caseWorld.finish(caseWorld.service->init(false));
        auto caseEngine = std::make_shared<ScriptedVpnEngine>(caseWorld.clock);
        caseEngine->running = c.coreRuns;
        // A refused selection stands for a running configuration that lacks the selected proxy's
        // outbound. The store then cannot just switch and has to disconnect and connect again.
        caseEngine->selectSucceeds = c.outboundKnown;
        ProxyStore caseStore({.proxyService = caseWorld.service.get(), .session = caseWorld.session.get(),
                              .engine = caseEngine, .clock = caseWorld.clock});
        caseWorld.settle();
        EXPECT_EQ(caseStore.stateProxy(), c.expected);
        if (c.expected == StateProxy::on) {
            // Traffic is counted under a key made of the source and the id: "remote:12" for
            // purchased proxy 12, "guest:1" for a guest's local proxy 1.
            EXPECT_TRUE(caseEngine->trafficCalls.contains(QStringLiteral("start remote:12")));
            EXPECT_EQ(caseEngine->urlTests, QStringList{QStringLiteral("latency-de")}) << "adoption tests latency";
            // The running core is brought to the selection: its outbound, or a new connect.
            ASSERT_FALSE(caseEngine->selections.isEmpty());
            // With the outbound known, adoption costs no configuration and no disconnect. With it
            // unknown the selection is tried first, then one disconnect and one new configuration
            // follow, and the state still ends as on.
            EXPECT_EQ(caseEngine->configs.size(), c.outboundKnown ? 0 : 1);
            EXPECT_EQ(caseEngine->disconnects, c.outboundKnown ? 0 : 1);
        }
        if (c.session == SessionState::unauthorized) {
            EXPECT_TRUE(caseEngine->trafficCalls.isEmpty()) << "outside a session nothing is adopted";
        }
        // The case that connects anew has already disconnected once, so the check compares with
        // this count and not with zero.
        const int disconnects = caseEngine->disconnects;
        caseStore.disposeControllers();
        caseWorld.settle();
        EXPECT_EQ(caseEngine->disconnects, disconnects) << "disposing the store leaves the VPN running";
    }
}

// The disabled state follows the selection without any tap: the first local proxy becomes the
// selection and turns the button to off, and deleting it turns the button back to disabled. The
// subtitle changes along with the state.
TEST_F(ProxyStoreTest, ASelectionAppearingAndDisappearingMovesDisabledAndOff)
{
    guestWithLocal({});
    makeStore();
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Add a proxy to connect"));

    // The record is passed with id 0, and the deletion below uses the id of the record the service
    // returned.
    const auto created = world.finish(world.service->createLocalProxy(localProxy(0), QStringLiteral("pw")));
    world.settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Tap the button to connect"));

    world.finish(world.service->deleteLocalProxy(created.localId));
    world.settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
}

// Every way a connect can end, in both languages: the person reads the program's own short text in
// the language of the program; a reason of the core is already the core's own text in that
// language (its table is the core's), so it passes as it is.
TEST_F(ProxyStoreTest, ConnectOutcomesSetTheStateAndTheTextInBothLanguages)
{
    // One row for each way a connect can end. `arrange` runs after the store is built and before
    // the tap, so it can take away something the store had already seen, such as the password or
    // the active proxy.
    struct Case {
        const char *name;
        // The active proxies at the session start; the first is current. Empty: a guest's local
        // proxy is current instead.
        QList<ProxyModel> active;
        // Runs once the store is built, before the tap.
        std::function<void(StoreHarness &)> arrange;
        StateProxy state;
        QString english;
        QString russian;
    };
    const ProxyModel http12 = purchasedProxy(12);
    // Without a user name this proxy offers no protocol. Together with a default of none, the
    // connect then has nothing to choose from.
    ProxyModel bare = purchasedProxy(12);
    bare.username.clear();
    // The third and fourth arguments make the proxy offer VLESS and Shadowsocks. The protocol is
    // then stored as the proxy's own choice, which takes precedence over the HTTP default.
    const ProxyModel vless12 =
        purchasedProxy(12, QStringLiteral("de"), true, true).copyWith({.typeProtocol = TypeProxyEnum::vless});
    const ProxyModel ss12 = vless12.copyWith({.typeProtocol = TypeProxyEnum::shadowsocks});
    // Captures copies, since the parameters are gone by the time the case runs. The list holds one
    // result, used by the single tap of the case.
    const auto failWith = [](QString code, QString message) {
        return [code, message](StoreHarness &t) { t.engine->connectResults = {ConnectFailure{code, message}}; };
    };
    const std::vector<Case> cases = {
        {"success", {http12}, [](StoreHarness &) {}, StateProxy::on, QString(), QString()},
        {"the local proxy's password is not stored", {},
         [](StoreHarness &t) { t.world.locals->passwords.clear(); }, StateProxy::off,
         QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save."),
         QStringLiteral("Пароль этого прокси не сохранён. Откройте прокси, введите пароль и сохраните.")},
        {"the current proxy is no longer active", {http12},
         [](StoreHarness &t) { t.world.proxies->active.clear(); }, StateProxy::off,
         QStringLiteral("No proxies available"), QStringLiteral("Нет доступных прокси")},
        {"nothing offered and the default is none", {bare},
         [](StoreHarness &t) { t.defaultProtocol = TypeProxyEnum::none; }, StateProxy::off,
         QStringLiteral("No available protocol for this proxy"), QStringLiteral("У этого прокси нет доступного протокола")},
        {"VLESS chosen and its enable request fails", {vless12}, [](StoreHarness &) {}, StateProxy::off,
         QStringLiteral("Failed to activate proxy protocol"), QStringLiteral("Не удалось включить протокол прокси")},
        {"Shadowsocks chosen, only the VLESS link of the proxy came back", {ss12},
         [ss12](StoreHarness &t) {
             // The link that came back belongs to the same proxy but to another protocol. It must
             // not stand in for the chosen one, so the connect fails as it does when no link comes
             // back at all.
             t.world.proxies->enableAnswers.insert(QStringLiteral("12/vless"), vlessAnswer(ss12.ip));
         },
         StateProxy::off, QStringLiteral("Failed to activate proxy protocol"),
         QStringLiteral("Не удалось включить протокол прокси")},
        {"the parser cannot read the selected proxy's link", {vless12},
         [](StoreHarness &t) {
             // The bracket around the IPv6 address is not closed, so the answer arrives but its
             // link cannot be parsed. That gives a different text from a request that failed.
             t.world.proxies->enableAnswers.insert(QStringLiteral("12/vless"), vlessAnswer(QStringLiteral("[2001:db8::1")));
         },
         StateProxy::off, QStringLiteral("The proxy's connection settings could not be read"),
         QStringLiteral("Не удалось прочитать настройки подключения прокси")},
        {"unsupported platform", {http12}, failWith(connect_failure_codes::unsupportedPlatform, QStringLiteral("x")),
         StateProxy::off, QStringLiteral("Sing-box VPN is not supported on this platform"),
         QStringLiteral("Sing-box VPN не поддерживается на этой платформе")},
        {"a failure without a message", {http12}, failWith(connect_failure_codes::connectFailed, QString()),
         StateProxy::off, QStringLiteral("Connection failed"), QStringLiteral("Не удалось подключиться")},
        {"a failure with the core's message", {http12},
         failWith(connect_failure_codes::permissionDenied, QStringLiteral("Разрешение для VPN не получено.")),
         StateProxy::off, QStringLiteral("Разрешение для VPN не получено."),
         QStringLiteral("Разрешение для VPN не получено.")},
        {"a failure while an older session still runs is still a failure", {http12},
         [](StoreHarness &t) {
             // Set only now, after the store was built, so the running session is not adopted at
             // construction. The store must go by the failed result and end as off, although the
             // engine still reports a running core.
             t.engine->running = true;
             t.engine->connectResults = {ConnectFailure{connect_failure_codes::connectFailed,
                                                        QStringLiteral("The previous VPN connection could not be stopped.")}};
         },
         StateProxy::off, QStringLiteral("The previous VPN connection could not be stopped."),
         QStringLiteral("The previous VPN connection could not be stopped.")},
    };
    // Each case runs twice, once in each language, with a new harness each time, because a connect
    // changes the state, the error text and the engine's recorded calls.
    for (const Case &c : cases) {
        for (const shared::LocaleEnum locale : {shared::LocaleEnum::en, shared::LocaleEnum::ru}) {
            SCOPED_TRACE(std::string(c.name) + (locale == shared::LocaleEnum::ru ? " (ru)" : " (en)"));
            StoreHarness t;
            t.localization.setLocalizations(shared::AppLocalizations(locale));
            // A guest's local proxy is the only one in its list and so becomes current; for
            // purchased proxies the saved id 12 makes the choice.
            if (c.active.isEmpty())
                t.guestWithLocal({localProxy(1)});
            else
                t.signedIn(c.active, 12);
            t.makeStore();
            // Makes sure the state checked after the tap was produced by the tap: from off it
            // connects, from on it would disconnect.
            ASSERT_EQ(t.store->stateProxy(), StateProxy::off);
            c.arrange(t);
            t.world.finish(t.store->onTapMainButtonAsync());
            EXPECT_EQ(t.store->stateProxy(), c.state);
            // For the success row both texts are empty, so this also checks that a successful
            // connect leaves no error behind.
            EXPECT_EQ(t.store->connectErrorMessage(), locale == shared::LocaleEnum::ru ? c.russian : c.english);
        }
    }
}

TEST_F(ProxyStoreTest, APurchasedConnectBuildsTheConfigurationFromEveryActiveProxy)
{
    ProxyModel selected = purchasedProxy(12, QStringLiteral("de"), true).copyWith({.typeProtocol = TypeProxyEnum::vless});
    const ProxyModel other = purchasedProxy(15, QStringLiteral("us"), true, true);
    // The selected proxy is deliberately second in the list. Otherwise its coming first in the
    // configuration would prove nothing about the store's ordering.
    signedIn({other, selected}, 12);
    world.proxies->enableAnswers.insert(QStringLiteral("12/vless"), vlessAnswer(selected.ip));
    world.proxies->enableAnswers.insert(QStringLiteral("15/vless"), vlessAnswer(other.ip));
    world.proxies->enableAnswers.insert(QStringLiteral("15/shadowsocks"), ssAnswer(other.ip));
    makeStore();
    connect();

    // Links are requested in the order of the active list, and for one proxy VLESS before
    // Shadowsocks. HTTP and SOCKS5 need no request, and proxy 12 does not offer Shadowsocks, which
    // leaves three requests in all.
    EXPECT_EQ(world.proxies->enableRequests,
              (QStringList{QStringLiteral("15/vless"), QStringLiteral("15/shadowsocks"), QStringLiteral("12/vless")}));
    ASSERT_EQ(engine->connectTags, QStringList{QStringLiteral("vless-12")});
    // The configuration order differs from the request order: proxy 12 was asked for last, but its
    // outbound stands before those of proxy 15.
    const Json config = shared::parseJson(engine->configs.first().toUtf8());
    QStringList tags;
    for (const auto &outbound : config["outbounds"])
        tags << shared::toQString(outbound.value("tag", Json()));
    EXPECT_TRUE(tags.indexOf(QStringLiteral("vless-12")) < tags.indexOf(QStringLiteral("vless-15")))
        << "the selected link comes first";
    EXPECT_TRUE(tags.contains(QStringLiteral("ss-15")));
    EXPECT_TRUE(engine->trafficCalls.contains(QStringLiteral("start remote:12")));
    // The latency test covers the group of the selected proxy's country. Proxy 15 is in "us" and
    // its outbounds are in the same configuration, but no test is asked for that group.
    EXPECT_EQ(engine->urlTests, QStringList{QStringLiteral("latency-de")});
    EXPECT_EQ(store->displayedIp(), selected.ip);
}

// Proxy 12 offers HTTP, SOCKS5 and VLESS, and HTTP is in effect after the connect. The engine
// records no selection for the connect itself, so the list holds just what selectProtocolAsync
// asked for.
TEST_F(ProxyStoreTest, SelectProtocolSwitchesTheOutboundOrDoesNothing)
{
    const ProxyModel proxy = purchasedProxy(12, QStringLiteral("de"), true);
    signedIn({proxy}, 12);
    world.proxies->enableAnswers.insert(QStringLiteral("12/vless"), vlessAnswer(proxy.ip));
    makeStore();
    connect();

    world.finish(store->selectProtocolAsync(TypeProxyEnum::http));
    world.finish(store->selectProtocolAsync(TypeProxyEnum::shadowsocks));
    EXPECT_TRUE(engine->selections.isEmpty()) << "the protocol in effect and one not offered change nothing";

    world.finish(store->selectProtocolAsync(TypeProxyEnum::vless));
    EXPECT_EQ(engine->selections, QStringList{QStringLiteral("vless-12")});
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    // The VLESS outbound was already part of the configuration built at the connect, so moving to
    // it takes a selection in the running core and no second configuration.
    EXPECT_EQ(engine->configs.size(), 1) << "no reconnect";
}

// The store compares what matters for the connection when a local record changes: a new name
// leaves the VPN alone, a new port or another proxy rebuilds it. The count of configurations tells
// the two apart, going 1, 1, 2, 3.
TEST_F(ProxyStoreTest, LocalProxiesConnectAndReconnectOnConnectionEdits)
{
    guestWithLocal({localProxy(1), localProxy(2)});
    world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("192.0.2.99"), QStringLiteral("fi")}};
    makeStore();
    connect();
    EXPECT_EQ(engine->connectTags, QStringList{QStringLiteral("http-1")});
    EXPECT_TRUE(engine->trafficCalls.contains(QStringLiteral("start guest:1")));

    // Renaming is no connection change; a new port is.
    domain::LocalProxyModel renamed = world.service->currentLocalProxy().value();
    renamed.name = QStringLiteral("Renamed");
    world.finish(world.service->updateLocalProxy(renamed, QStringLiteral("local-password")));
    world.settle();
    EXPECT_EQ(engine->configs.size(), 1);

    // Starts from the renamed record, so the port is the one difference from what is stored and
    // the reconnect can be put down to it.
    domain::LocalProxyModel moved = renamed;
    moved.port = 9090;
    world.finish(world.service->updateLocalProxy(moved, QStringLiteral("local-password")));
    // The store starts this reconnect by itself and the test has no task to await, so it runs the
    // event loop until the second configuration reaches the engine.
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return engine->configs.size() == 2; }));
    world.finish(store->onAppBackgrounded());
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    // Replacing the connection took one disconnect for the two configurations so far; the rename
    // before it added none.
    EXPECT_EQ(engine->disconnects, 1);

    // Another local proxy reconnects too.
    store->selectLocalProxy(world.service->localProxyList().at(1));
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return engine->configs.size() == 3; }));
    EXPECT_EQ(engine->connectTags.last(), QStringLiteral("http-2"));
}

// With address authentication the proxy is known by the user's address, so the connect must
// neither ask for a password nor send a leftover user name. The tag "socks-1" also shows that a
// local proxy's own protocol wins over the HTTP default.
TEST_F(ProxyStoreTest, AnAddressAuthenticatedLocalProxyConnectsWithItsOwnProtocolAndNoUserInfo)
{
    // A user name is left from the credentials the proxy had before; the app's default is HTTP.
    domain::LocalProxyModel proxy = localProxy(1);
    proxy.protocol = TypeProxyEnum::socks;
    proxy.authenticationMethod = domain::LocalProxyAuthenticationMethod::ipAddress;
    guestWithLocal({proxy});
    // The same missing password stops a connect that authenticates with credentials, as the next
    // test shows. Here the connect has to succeed without it.
    world.locals->passwords.clear();
    makeStore();
    connect();
    EXPECT_EQ(engine->connectTags, QStringList{QStringLiteral("socks-1")});
    const Json config = Json::parse(engine->configs.first().toStdString());
    const auto &outbounds = config.at("outbounds");
    // Outbounds are found by tag because their position in the configuration is not part of this
    // test. The ASSERT below has to come before the iterator is used.
    const auto socks = std::find_if(outbounds.begin(), outbounds.end(),
                                    [](const Json &outbound) { return outbound.value("tag", "") == "socks-1"; });
    ASSERT_NE(socks, outbounds.end());
    EXPECT_EQ(socks->value("type", ""), "socks");
    EXPECT_FALSE(socks->contains("username"));
    EXPECT_FALSE(socks->contains("password"));
}

// The password is removed after the service has loaded the proxy, so the proxy is still selectable
// and the tap is allowed. The lack of a password shows up at the connect, which ends as off with a
// text telling the person what to do.
TEST_F(ProxyStoreTest, ALocalProxyWithoutAStoredPasswordAsksForIt)
{
    guestWithLocal({localProxy(1)});
    world.locals->passwords.clear();
    makeStore();
    world.finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->connectErrorMessage(),
              QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save."));
}

TEST_F(ProxyStoreTest, ALocalConnectLearnsTheExitAddressOnceTrafficLeavesThroughIt)
{
    guestWithLocal({localProxy(1)});
    // guestWithLocal sets no public address, so the service knows none yet. The address is loaded
    // next, which gives the store something to compare the later answers with.
    ASSERT_EQ(world.service->myIp(), QString());
    world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
    world.finish(world.service->loadPublicIpInfo());
    makeStore();
    // The first answer is still the address before connecting; the second is the proxy's exit.
    world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("203.0.113.1"), QStringLiteral("nl")},
                                domain::PublicIpInfoModel{QStringLiteral("192.0.2.99"), QStringLiteral("fi")}};
    connect();
    // The store looks the address up again on a timer. Each step jumps the clock to the next
    // timer, and the loop ends when an exit has been saved, or after 10 steps so that a failure
    // cannot hang the test.
    for (int step = 0; step < 10 && world.locals->proxies.first().publicIp.isEmpty(); ++step) {
        world.clock->advanceToNext();
        world.settle();
    }
    EXPECT_EQ(world.locals->proxies.first().publicIp, QStringLiteral("192.0.2.99"));
    EXPECT_EQ(world.locals->proxies.first().countryCode, QStringLiteral("fi"));
    EXPECT_EQ(store->displayedIp(), QStringLiteral("192.0.2.99"));
}

TEST_F(ProxyStoreTest, SelectingAPurchasedProxyWhileConnectedLocallyReconnects)
{
    world.setSession(SessionState::authenticated);
    world.proxies->active = {purchasedProxy(12)};
    world.locals->proxies = {localProxy(1)};
    world.locals->passwords.insert(localProxy(1).secretId, QStringLiteral("pw"));
    // Has to be set before init, which reads it. With a purchased proxy active as well, this is
    // what makes the store connect through the local one first.
    world.locals->selectedSource = domain::SelectedProxySource::local;
    world.finish(world.service->init(false));
    makeStore();
    connect();
    // The task covers the reconnect too, so the state can be checked right after it. The two
    // sources need different configurations, so an outbound switch in the running core is not
    // enough.
    world.finish(store->selectCurrentProxyAsync(purchasedProxy(12)));
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(engine->connectTags.last(), QStringLiteral("http-12"));
    EXPECT_FALSE(store->usesLocalProxy());
}

TEST_F(ProxyStoreTest, DeletingTheConnectedLocalProxyDisconnectsFirst)
{
    guestWithLocal({localProxy(1)});
    makeStore();
    connect();
    store->deleteLocalProxy(world.service->localProxyList().first());
    // deleteLocalProxy returns no task, so the test waits for its effect in the repository and
    // then settles what the store does about it.
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return world.locals->proxies.isEmpty(); }));
    world.settle();
    EXPECT_EQ(engine->disconnects, 1);
    // Disabled and not off: this was the only proxy, so nothing is left to connect through.
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
}

// Both statuses turn the button off and empty the latencies, but only an error leaves a text. A
// plain disconnect can be the user's own doing elsewhere and is not reported as a failure.
TEST_F(ProxyStoreTest, TheCoreDroppingTheConnectionTurnsTheButtonOff)
{
    for (const auto status : {ConnectionStatus::disconnected, ConnectionStatus::error}) {
        StoreHarness t;
        t.signedIn({purchasedProxy(12)}, 12);
        t.makeStore();
        t.connect();
        t.engine->emitStatus(status);
        t.world.settle();
        EXPECT_EQ(t.store->stateProxy(), StateProxy::off);
        EXPECT_EQ(t.store->connectErrorMessage(),
                  status == ConnectionStatus::error ? QStringLiteral("Connection failed") : QString());
        EXPECT_TRUE(t.store->latencyMap().isEmpty());
    }
}

TEST_F(ProxyStoreTest, TheLatencyTestWaitsForEachOfferedOutboundUpToItsLimit)
{
    signedIn({purchasedProxy(12)}, 12);
    makeStore();
    connect(false);
    ASSERT_TRUE(store->isTestingLatency());
    // Proxy 12 offers HTTP and SOCKS5, and just one of them is answered. The test therefore keeps
    // waiting for "socks-12", while the HTTP result is readable at once.
    engine->emitLatencies({{QStringLiteral("http-12"), 120}});
    world.clock->advance(14s);
    world.settle();
    EXPECT_TRUE(store->isTestingLatency());
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::http), 120);
    // No value means that the result is still awaited; 0 means that the wait ended without one.
    // The jump from 14 s to 16 s turns the first into the second.
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::socks), std::nullopt);
    world.clock->advance(2s);
    world.settle();
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_EQ(store->latencyMsFor(TypeProxyEnum::socks), 0) << "a missing result reads as timed out";

    // A second test while one runs is dropped; disconnecting during a test empties the results.
    world.finish(store->testCurrentCountryLatencyAsync());
    // Drops the tests recorded so far, so that the size checked below counts the two requests that
    // follow and nothing else.
    engine->urlTests.clear();
    auto testing = store->testCurrentCountryLatencyAsync();
    // Lets the first request reach the engine before the second is made; the second then finds a
    // test running and returns without asking the engine.
    world.settle();
    world.finish(store->testCurrentCountryLatencyAsync());
    EXPECT_EQ(engine->urlTests.size(), 1);
    world.finish(store->disconnectProxy());
    // The disconnect must also release the task that is waiting for latencies, otherwise this
    // would not finish. Its late end must not put results back into the emptied map.
    world.finish(std::move(testing));
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_TRUE(store->latencyMap().isEmpty());
}

TEST_F(ProxyStoreTest, StatusLineSpeedAndAddress)
{
    localization.setLocalizations(shared::AppLocalizations(shared::LocaleEnum::ru));
    signedIn({purchasedProxy(12)}, 12);
    makeStore();
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Нажмите на кнопку чтобы подключить"));
    EXPECT_EQ(store->connectionSpeed(), std::nullopt);
    EXPECT_EQ(store->displayedIp(), QStringLiteral("203.0.113.1"));
    connect();
    // The speed is the rate divided by 1,000,000 and rounded to two decimals: 12,345,678 gives
    // 12.345678, shown as "12.35".
    engine->setRate(12'345'678);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Скорость подключения"));
    EXPECT_EQ(store->connectionSpeed(), QStringLiteral("12.35"));
    // While connected the country is that of proxy 12. The user's own address was loaded with
    // "nl", so the two cannot be mixed up.
    EXPECT_EQ(store->displayedCountryCode(), QStringLiteral("de"));
    // Neither the connection nor the rate changes here. The same subtitle has to come out in the
    // new language without a reconnect.
    localization.setLocalizations(shared::AppLocalizations(shared::LocaleEnum::en));
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Connection speed"));
}

TEST_F(ProxyStoreTest, ASecondRenewalWaitsForTheFirstAndTheStoreStaysBusyUntilBothEnd)
{
    signedIn({purchasedProxy(12), purchasedProxy(15)}, 12);
    makeStore();
    QSignalSpy busy(store.get(), &ProxyStore::isRenewingChanged);
    // Keeps a renewal under way long enough for the second one to be started on top of it.
    world.renewalDelay = 1s;

    // A QCoro task begins to run when it is called, so both renewals are requested before either
    // is awaited. The first goes out at once and the second has to queue behind it.
    auto first = store->renewProxiesAsync({purchasedProxy(12)}, 30);
    auto second = store->renewProxiesAsync({purchasedProxy(15)}, 90);
    EXPECT_TRUE(store->isRenewing());
    ASSERT_EQ(world.renewals.size(), 1) << "one charge at a time";

    EXPECT_TRUE(world.finish(std::move(first)));
    ASSERT_EQ(world.renewals.size(), 2) << "the second renewal is sent once the first has ended";
    EXPECT_EQ(shared::toBytes(world.renewals.last()["selected_ids"]), "[15]");
    EXPECT_EQ(world.renewals.last()["period"], 90);
    EXPECT_TRUE(store->isRenewing()) << "busy while the second runs";
    // The one signal so far is the change to busy. A second one here would mean that the store
    // went idle for a moment between the renewals.
    EXPECT_EQ(busy.count(), 1) << "no flicker between the two";

    EXPECT_TRUE(world.finish(std::move(second)));
    EXPECT_FALSE(store->isRenewing());
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(balanceUpdates, 2);
}

// --- derived values the screens bind to ---------------------------------------------------------

namespace {

// Counts a store signal.
struct Announcements {
    template<typename Signal>
    Announcements(ProxyStore *store, Signal signal)
    {
        // Counted only while the test looks: the store announces on through its disposal.
        QObject::connect(store, signal, &context, [this] { ++count; });
    }
    // The receiver of the connection: when the counter goes out of scope this object goes with it
    // and Qt drops the connection, so the lambda is not called with a dangling `this`. Being a
    // QObject it also makes the struct impossible to copy, which the captured pointer needs.
    QObject context;
    int count = 0;
};

} // namespace

TEST_F(ProxyStoreTest, AConnectedLocalProxysTrafficMovesWithEveryReading)
{
    guestWithLocal({localProxy(1), localProxy(2)});
    makeStore();
    connect();
    Announcements traffic(store.get(), &ProxyStore::localTrafficChanged);
    // Readings add up under the key "guest:1", while the store's map is keyed by the local id
    // alone: 1000, then 1000 + 500 = 1500. Proxy 2 had no traffic and has no entry.
    engine->addDownloaded(QStringLiteral("guest:1"), 1000);
    EXPECT_EQ(store->localTraffic(), (QVariantMap{{QStringLiteral("1"), 1000}}));
    engine->addDownloaded(QStringLiteral("guest:1"), 500);
    EXPECT_EQ(store->localTraffic(), (QVariantMap{{QStringLiteral("1"), 1500}}));
    EXPECT_EQ(traffic.count, 2);
}

// The names of the store's signals emitted while it lives.
class EveryAnnouncement {
public:
    // Goes through the store's meta-object and puts a spy on each signal it finds, so a signal
    // added to the store later is watched without changing the tests. Signals emitted before
    // construction are not seen.
    explicit EveryAnnouncement(ProxyStore *store)
    {
        const QMetaObject *meta = store->metaObject();
        // Starting at QObject's own method count skips the signals each QObject has, such as
        // destroyed, and covers those declared below it.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // QSignalSpy's string form expects what the SIGNAL macro produces: the signal code
            // followed by the signature. With the code 2, a signal changed() is passed as
            // "2changed()".
            const QByteArray signature = QByteArray(QT_STRINGIFY(QSIGNAL_CODE)) + method.methodSignature();
            _spies.push_back({QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(store, signature.constData())});
        }
    }
    // A signal emitted several times is named once, and sorting makes the result independent of
    // the order in which the store declares its signals.
    [[nodiscard]] QStringList emitted() const
    {
        QStringList names;
        for (const auto &[name, spy] : _spies) {
            if (!spy->isEmpty())
                names << name;
        }
        names.sort();
        return names;
    }

private:
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // to be able to grow.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> _spies;
};

TEST_F(ProxyStoreTest, ATrafficReadingRecomputesOnlyTheValuesThatShowTraffic)
{
    guestWithLocal({localProxy(1)});
    makeStore();
    connect();
    ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);
    // An input the store is not told about: a reading that recomputed everything would show it.
    defaultProtocol = TypeProxyEnum::socks;

    // Created after the connect, so the many changes a connect announces do not count as caused by
    // a reading.
    EveryAnnouncement announced(store.get());
    engine->setRate(2'000'000);
    engine->addDownloaded(QStringLiteral("guest:1"), 1000);
    // The whole list is compared. Had the reading recomputed the protocol as well, the default
    // changed to SOCKS5 would have come through and its signal would be listed here.
    EXPECT_EQ(announced.emitted(), (QStringList{QStringLiteral("connectionSpeedChanged"), QStringLiteral("localTrafficChanged")}));
    EXPECT_EQ(store->connectionSpeed(), QStringLiteral("2.00"));
    EXPECT_EQ(store->localTraffic(), (QVariantMap{{QStringLiteral("1"), 1000}}));
}

// Holds the core in the middle of configuring proxy 12, makes another choice, and checks what is
// in use once things have calmed down. The choice is remembered and applied when the connect ends,
// in the cheapest way that works: a selection, or a new connect.
TEST_F(ProxyStoreTest, AProxyChosenWhileAConnectIsPendingIsTheOneInUseWhenItEnds)
{
    struct Case {
        const char *name;
        bool chooseLocal;
        ProxyModel next;
        bool selectSucceeds;
        int configs;
        // The outbound the store asked the running core to select; empty when it asked for none.
        QString selectionAsked;
        // The outbound the core routes through at the end; empty: not checked (a local proxy).
        QString outboundInUse;
        qint64 currentAfter;
        bool localAfter;
        QString message;
    };
    // Proxies 12 and 15 share the address family, so the running configuration can serve both.
    // Proxy 17 has an IPv6 exit, and moving to it takes a second configuration.
    const ProxyModel sameFamily = purchasedProxy(15, QStringLiteral("us"));
    const ProxyModel ipv6 = purchasedProxy(17).copyWith({.ip = QStringLiteral("2001:db8::17")});
    for (const Case &c :
         {Case{"purchased: its outbound is selected", false, sameFamily, true, 1, QStringLiteral("http-15"),
               QStringLiteral("http-15"), 15, false, QString()},
          Case{"purchased with an IPv6 exit: connected anew through it", false, ipv6, true, 2, QString(),
               QStringLiteral("http-17"), 17, false, QString()},
          Case{"local: connected anew through it", true, {}, true, 2, QString(), QString(), 12, true, QString()},
          Case{"the selection fails: the connected proxy is named again", false, sameFamily, false, 1,
               QStringLiteral("http-15"), QStringLiteral("http-12"), 12, false,
               QStringLiteral("Failed to switch proxy outbound")}}) {
        SCOPED_TRACE(c.name);
        StoreHarness t;
        // Placed in the repository directly, before signedIn runs init, so the service loads it
        // with the purchased proxies. Proxy 12 is still the one in use at the start.
        t.world.locals->proxies << localProxy(5, QStringLiteral("10.0.0.5"));
        t.world.locals->passwords.insert(localProxy(5).secretId, QStringLiteral("local-password"));
        t.signedIn({purchasedProxy(12), sameFamily, ipv6}, 12);
        t.makeStore();
        // Each engine call now takes a second of the test clock. Settling does not use up that
        // second, which keeps the connect pending while the choice is made.
        t.engine->callDelay = 1000ms;
        t.engine->selectSucceeds = c.selectSucceeds;
        auto connecting = t.store->onTapMainButtonAsync();
        t.world.settle();
        ASSERT_EQ(t.engine->configs.size(), 1) << "the core is being configured for proxy 12";
        ASSERT_EQ(t.store->stateProxy(), StateProxy::pending);
        if (c.chooseLocal)
            t.store->selectLocalProxy(t.world.service->localProxyList().first());
        else
            t.world.finish(t.store->selectCurrentProxyAsync(c.next));
        ASSERT_EQ(t.store->stateProxy(), StateProxy::pending) << "a choice does not end the connect";
        t.world.finish(std::move(connecting));
        // The connect's own task can end before the reconnect that the new choice needs. The clock
        // is moved on a second at a time, up to ten, until the store is on again.
        for (int i = 0; i < 10 && t.store->stateProxy() != StateProxy::on; ++i) {
            t.world.clock->advance(1s);
            t.world.settle();
        }
        EXPECT_EQ(t.store->stateProxy(), StateProxy::on) << t.store->connectErrorMessage().toStdString();
        EXPECT_EQ(t.engine->configs.size(), c.configs);
        // For the refused switch the store did ask for "http-15", but the core still routes
        // through "http-12". The current proxy therefore goes back to 12, so the screen names what
        // is really in use.
        EXPECT_EQ(t.engine->selections.isEmpty() ? QString() : t.engine->selections.last(), c.selectionAsked);
        if (!c.outboundInUse.isEmpty()) {
            EXPECT_EQ(t.engine->outboundInUse, c.outboundInUse);
        }
        if (c.configs == 2 && c.chooseLocal) {
            // Two configurations alone would not show which proxy the second one is for; the host
            // of local proxy 5 does.
            EXPECT_TRUE(t.engine->configs.last().contains(QStringLiteral("10.0.0.5")));
        }
        EXPECT_EQ(t.store->usesLocalProxy(), c.localAfter);
        // After the local choice this is still 12: the purchased proxy stays current behind the
        // local one, and usesLocalProxy tells which of the two is in use.
        EXPECT_EQ(t.store->currentProxy().id, c.currentAfter);
        EXPECT_EQ(t.store->connectErrorMessage(), c.message);
    }
}

// --- the proxy in use decides what the screens act on ------------------------------------------

TEST_F(ProxyStoreTest, ALocalChoiceIsAppliedFromTheRecordOfItsIdOrRefusedOnceDeleted)
{
    // The first local proxy is current at the start, so making 2 current and refusing 3 are both
    // visible as a changed or unchanged id.
    guestWithLocal({localProxy(1), localProxy(2), localProxy(3)});
    makeStore();
    ASSERT_EQ(store->currentLocalProxy()->localId, 1);
    // The list page took copies when its rows were tapped.
    const domain::LocalProxyModel pendingTwo = world.service->localProxyList().at(1);
    const domain::LocalProxyModel pendingThree = world.service->localProxyList().at(2);

    // The form edits proxy 2 while its row is the pending choice.
    domain::LocalProxyModel moved = pendingTwo;
    moved.host = QStringLiteral("10.9.9.9");
    moved.port = 9090;
    world.finish(world.service->updateLocalProxy(moved, QStringLiteral("local-password")));
    // Passes the copy from before the edit, still with the old host and port. The store must use
    // only its id and take the rest from the service's record.
    store->selectLocalProxy(pendingTwo);
    world.settle();
    ASSERT_EQ(store->currentLocalProxy()->localId, 2);
    EXPECT_EQ(store->currentLocalProxy()->host, QStringLiteral("10.9.9.9")) << "the edited record, not the copy";
    EXPECT_EQ(store->currentLocalProxy()->port, 9090);
    connect();
    ASSERT_EQ(engine->configs.size(), 1);
    // The configuration is built from the same record the screen shows, so the edit also reaches
    // the core and not just the displayed values.
    EXPECT_TRUE(engine->configs.last().contains(QStringLiteral("10.9.9.9")));

    // Proxy 3 is deleted from its row's menu while it is the pending choice.
    store->deleteLocalProxy(pendingThree);
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return world.service->localProxyList().size() == 2; }));
    // The copy still looks complete although its record is gone. Looking the id up finds nothing,
    // so the choice is dropped and the VPN through proxy 2 goes on undisturbed.
    store->selectLocalProxy(pendingThree);
    world.settle();
    EXPECT_EQ(store->currentLocalProxy()->localId, 2) << "a deleted proxy is never made current";
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(engine->configs.size(), 1) << "nothing reconnects for it";
    EXPECT_EQ(engine->disconnects, 0);
}

// The counterpart of DeletingTheConnectedLocalProxyDisconnectsFirst: what decides is whether the
// VPN runs through the local proxy, not whether that proxy is the current local one.
TEST_F(ProxyStoreTest, DeletingALocalProxyDisconnectsOnlyWhenTheVpnRunsThroughIt)
{
    // Local proxy 1 is the current local one, but the VPN runs through purchased proxy 12.
    world.setSession(SessionState::authenticated);
    world.proxies->active = {purchasedProxy(12)};
    world.locals->proxies = {localProxy(1)};
    world.locals->passwords.insert(localProxy(1).secretId, QStringLiteral("pw"));
    // No selected source is set here, unlike in the tests that start locally, so the purchased
    // proxy is the one in use.
    world.finish(world.service->init(false));
    makeStore();
    connect();
    ASSERT_FALSE(store->usesLocalProxy());
    store->deleteLocalProxy(world.service->localProxyList().first());
    ASSERT_TRUE(tervane::testing::processEventsUntil([&] { return world.locals->proxies.isEmpty(); }));
    world.settle();
    EXPECT_EQ(engine->disconnects, 0);
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(store->currentProxy().id, 12);
}

TEST_F(ProxyStoreTest, TheVpnFollowsTheDefaultProtocolWhileConnectedThroughAPurchasedProxy)
{
    // HTTP, SOCKS5 and VLESS offered; the connect stores HTTP, the default then, as its choice.
    const ProxyModel proxy = purchasedProxy(12, QStringLiteral("de"), true);
    signedIn({proxy}, 12);
    world.proxies->enableAnswers.insert(QStringLiteral("12/vless"), vlessAnswer(proxy.ip));
    // Has to be set before makeStore, which hands the settings to the store at that point only.
    // The store can then react to a changed default by itself.
    useSettings = true;
    makeStore();
    connect();
    ASSERT_EQ(engine->connectTags, QStringList{QStringLiteral("http-12")});

    // The user picks SOCKS5 in the settings: the picker and the VPN move to it at once.
    (void)world.finish(settings.changeProtocol(TypeProxyEnum::socks));
    world.settle();
    // The new default replaces the HTTP choice that the connect stored and is applied with one
    // selection in the running core. The connect is not in this list, so the size stays 1 through
    // the steps below.
    EXPECT_EQ(engine->selections, QStringList{QStringLiteral("socks-12")});
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);
    EXPECT_EQ(engine->configs.size(), 1) << "an outbound switch, not a new connection";

    // A default the proxy does not offer leaves its choice and the VPN as they are.
    (void)world.finish(settings.changeProtocol(TypeProxyEnum::shadowsocks));
    world.settle();
    EXPECT_EQ(engine->selections.size(), 1);
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::socks);

    // While off a new default waits for the next connect.
    world.finish(store->onTapMainButtonAsync());
    ASSERT_EQ(store->stateProxy(), StateProxy::off);
    (void)world.finish(settings.changeProtocol(TypeProxyEnum::vless));
    world.settle();
    EXPECT_EQ(engine->selections.size(), 1);
}

TEST_F(ProxyStoreTest, SettingsLoadingBehindAnAdoptedVpnMoveItToTheProtocolInEffect)
{
    signedIn({purchasedProxy(12, QStringLiteral("de"), true)}, 12);
    useSettings = true;
    // Set before the store is built, so construction adopts this session. No connect takes place,
    // and so no protocol is stored as the proxy's choice.
    engine->running = true;
    makeStore();
    ASSERT_EQ(store->stateProxy(), StateProxy::on) << "the running VPN is adopted";
    ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);

    // The stored default arrives after the adoption; the proxy has no choice of its own.
    settingsRepository->storedProtocol = QStringLiteral("VLESS");
    // The repository value changed without a signal; fetching is what brings it into the settings,
    // and from there to the store and the VPN.
    world.finish(settings.fetchProtocol());
    world.settle();
    EXPECT_EQ(store->effectiveProtocol(), TypeProxyEnum::vless);
    ASSERT_FALSE(engine->selections.isEmpty());
    // The last selection is checked and not the whole list, because adopting the VPN already
    // selected the outbound in effect at that time.
    EXPECT_EQ(engine->selections.last(), QStringLiteral("vless-12"));
}

// The purchased proxy behind the local one offers HTTP, SOCKS5 and VLESS, so empty answers here
// come from the local proxy being in use. Three ways of reaching its outbounds are then tried: the
// picker, the default protocol and the latency test.
TEST_F(ProxyStoreTest, WithALocalProxyInUseThePickerAndTheLatencyTestOfferNothing)
{
    world.setSession(SessionState::authenticated);
    world.proxies->active = {purchasedProxy(12, QStringLiteral("de"), true)};
    world.locals->proxies = {localProxy(1)};
    world.locals->passwords.insert(localProxy(1).secretId, QStringLiteral("pw"));
    world.locals->selectedSource = domain::SelectedProxySource::local;
    world.finish(world.service->init(false));
    useSettings = true;
    makeStore();
    connect();
    ASSERT_TRUE(store->usesLocalProxy());
    ASSERT_EQ(store->currentProxy().id, 12) << "a purchased proxy stays current behind the local one";
    // Taken after the connect, so the comparison at the end shows that none of the attempts caused
    // a reconnect.
    const int configs = static_cast<int>(engine->configs.size());

    EXPECT_TRUE(store->availableProtocolsForCurrent().isEmpty());
    EXPECT_TRUE(store->protocolLatencies().isEmpty());
    world.finish(store->selectProtocolAsync(TypeProxyEnum::vless));
    (void)world.finish(settings.changeProtocol(TypeProxyEnum::socks));
    world.finish(store->testCurrentCountryLatencyAsync());
    world.settle();
    EXPECT_TRUE(engine->selections.isEmpty()) << "no outbound of the purchased proxy is asked for";
    EXPECT_TRUE(engine->urlTests.isEmpty());
    EXPECT_FALSE(store->isTestingLatency());
    // The requests are ignored quietly: they are not failures the person should read about.
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());
    EXPECT_EQ(engine->configs.size(), configs);
    // The picker's request must not be stored for later either. Otherwise the purchased proxy
    // would come up with VLESS the next time it is used.
    EXPECT_FALSE(store->usesLocalProxy() && store->currentProxy().typeProtocol == TypeProxyEnum::vless);
}

TEST_F(ProxyStoreTest, ALocalProxysExitIsNeverTheAddressFromBeforeTheConnect)
{
    guestWithLocal({localProxy(1)});
    world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
    // The service has to know the user's own address before the connect, as that is what later
    // answers are compared with.
    world.finish(world.service->loadPublicIpInfo());
    makeStore();
    // Every answer after the connect is still the user's own address.
    const domain::PublicIpInfoModel own{QStringLiteral("203.0.113.1"), QStringLiteral("nl")};
    world.proxies->publicIps = {own, own, own, own};
    connect();
    // Runs all 20 steps with no early exit: the test shows that something does not happen, so the
    // repeated lookups need time to go through their answers.
    for (int step = 0; step < 20; ++step) {
        world.clock->advanceToNext();
        world.settle();
    }
    EXPECT_TRUE(world.locals->proxies.first().publicIp.isEmpty()) << "the user's own address is not the proxy's";
    EXPECT_TRUE(world.locals->proxies.first().countryCode.isEmpty());
    // With no exit learned, the store falls back to the address the service knows and does not
    // show an empty one.
    EXPECT_EQ(store->displayedIp(), QStringLiteral("203.0.113.1")) << "the address the traffic leaves from";
}

