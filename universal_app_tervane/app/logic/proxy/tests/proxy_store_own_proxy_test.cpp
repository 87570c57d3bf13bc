// The connect tab's store with the user's own proxies, over the program's own world: the own
// proxies are made through the program's proxy service in the world's home, the VPN runs on the
// test daemon, the public address comes from the fake web API.
#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/navigation/panel_navigator.h"

#include "app/logic/proxy/tests/proxy_store_world_test.h"

#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using shared::Json;
using shared::StateProxy;
using shared::TypeProxyEnum;
using tervane::testing::Clocked;
using tervane::testing::ownProxy;
using tervane::testing::wireProxy;

namespace {

// Fixture for the own proxies. Its arranging helpers stop short of building the store, so a test
// calls buildStore() afterwards and the store starts from the selection they left behind.
class ProxyStoreOwnTest : public tervane::testing::ProxyStoreWorldTest {
protected:
    // A guest with these own proxies; the first is current.
    void guestWith(int count)
    {
        // A fatal assertion returns only from the function it stands in. The macro makes this
        // helper stop as well, and callers wrap the helper the same way for the same reason.
        ASSERT_NO_FATAL_FAILURE(open({}));
        enterGuest();
        // Numbering starts at 1, so the first proxy gives the outbound tag http-1 and the second
        // http-2. With a count of 0 the loop is skipped and the guest has no own proxy at all.
        for (int n = 1; n <= count; ++n)
            addOwn(ownProxy(n));
    }
    // Signed in with purchased proxy 12 current and own proxy 1 beside it; `ownInUse`: the user
    // chose the own proxy last.
    void signedInWithOwn(bool ownInUse, bool vless = false)
    {
        // The `vless` flag decides whether purchased proxy 12 offers VLESS as well.
        ASSERT_NO_FATAL_FAILURE(open({wireProxy(12, "de", vless)}));
        signIn();
        addOwn(ownProxy(1), QStringLiteral("pw"));
        // Chosen through the service, because no store exists yet at this point.
        if (ownInUse)
            service()->selectLocalProxy(own(0));
    }
    // Reads the record on each call, so it can stand in a drive() condition that waits for the
    // address to be stored.
    [[nodiscard]] QString ownPublicIp() { return own(0).publicIp; }

    // Edits the current own proxy in the form the program opens for it, and saves it there.
    void editCurrentOwn(const std::function<void(LocalProxyFormStore &)> &edit)
    {
        // Needs a current own proxy, since value() is called on the optional. It also suits only
        // proxies added without a password argument: the check below expects the text
        // `local-password`, not the `pw` some tests pass.
        const std::unique_ptr<LocalProxyFormFactory> forms(makeLocalProxyFormFactory(shellWiring()));
        const std::unique_ptr<LocalProxyFormStore> form(
            forms->create(QVariant::fromValue(service()->currentLocalProxy().value()), true, nullptr));
        // The form fills in the stored password after it has been created, so the world settles
        // before the text is checked and edited.
        settle();
        ASSERT_EQ(form->passwordControllerText(), QStringLiteral("local-password")) << "the stored password is loaded";
        edit(*form);
        // The save is finished first, then the world settles so that the store can react to the
        // changed record before the caller looks at it.
        finish(form->submitLocalProxyFormAsync());
        settle();
    }
};

} // namespace

// The button follows the selection with no tap involved: no proxy gives disabled, an added one
// gives off, and deleting it gives disabled again.
TEST_F(ProxyStoreOwnTest, ASelectionAppearingAndDisappearingMovesDisabledAndOff)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(0));
    buildStore();
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Add a proxy to connect"));

    // Added while the store already exists, so the store has to learn of the new selection by
    // itself. The returned record supplies the id for the deletion below.
    const auto created = addOwn(ownProxy(0), QStringLiteral("pw"));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->statusSubtitle(), QStringLiteral("Tap the button to connect"));

    // Deleted through the service and not through the store, so this too reaches the store only as
    // a change of the selection.
    finish(service()->deleteLocalProxy(created.localId));
    settle();
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
}

// StartService calls tell reconnects apart: the count is 1 after the connect and still 1 after the
// rename, then 2 after the port, 3 after the password and 4 after the other proxy.
TEST_F(ProxyStoreOwnTest, OwnProxiesConnectAndReconnectOnConnectionEdits)
{
    publicAddresses = {{QStringLiteral("192.0.2.99"), QStringLiteral("fi")}};
    ASSERT_NO_FATAL_FAILURE(guestWith(2));
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(connectTags(), QStringList{QStringLiteral("http-1")});
    EXPECT_EQ(trafficKey(), QStringLiteral("guest:1")) << "the own proxy's traffic is counted";

    // Renaming in the form, a minute later, is no connection change, though the form renews the
    // edit time and saves the password again; a new port is, and so is a new password.
    clock->advance(1min);
    settle();
    ASSERT_NO_FATAL_FAILURE(
        editCurrentOwn([](LocalProxyFormStore &form) { form.setNameControllerText(QStringLiteral("Renamed")); }));
    ASSERT_EQ(service()->currentLocalProxy()->name, QStringLiteral("Renamed"));
    // A reconnect that must not happen can only be shown by giving it time to happen, so ten more
    // seconds pass before the calls are counted.
    clock->advance(10s);
    settle();
    EXPECT_EQ(count("StopService"), 0U);
    EXPECT_EQ(count("StartService"), 1U);

    ASSERT_NO_FATAL_FAILURE(
        editCurrentOwn([](LocalProxyFormStore &form) { form.setPortControllerText(QStringLiteral("9090")); }));
    // Both conditions are needed. The state is still on from the old session before the reconnect
    // begins, and the second start is counted before the store has reached on again.
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 2 && store->stateProxy() == StateProxy::on; }));
    // Going to the background in between leaves the connection alone: the state stays on, and the
    // one stop counted belongs to the port change.
    run(store->onAppBackgrounded());
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(count("StopService"), 1U);

    ASSERT_NO_FATAL_FAILURE(editCurrentOwn(
        [](LocalProxyFormStore &form) { form.setPasswordControllerText(QStringLiteral("new-password")); }));
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 3 && store->stateProxy() == StateProxy::on; }));

    // Another own proxy reconnects too.
    store->selectLocalProxy(own(1));
    // The fourth start belongs to the other proxy, which the last connect tag confirms.
    ASSERT_TRUE(drive(*clock, [&] { return count("StartService") == 4 && store->stateProxy() == StateProxy::on; }));
    EXPECT_EQ(connectTags().last(), QStringLiteral("http-2"));
}

TEST_F(ProxyStoreOwnTest, AnAddressAuthenticatedOwnProxyConnectsWithItsOwnProtocolAndNoUserInfo)
{
    // A user name is left from the credentials the proxy had before; the app's default is HTTP.
    domain::LocalProxyModel proxy = ownProxy(1);
    // Differs from the HTTP default on purpose, so the tag socks-1 can only come from the proxy's
    // own protocol.
    proxy.protocol = TypeProxyEnum::socks;
    proxy.authenticationMethod = domain::LocalProxyAuthenticationMethod::ipAddress;
    ASSERT_NO_FATAL_FAILURE(open({}));
    enterGuest();
    addOwn(proxy, QString());
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(connectTags(), QStringList{QStringLiteral("socks-1")});
    const Json config = configs().first();
    const auto &outbounds = config.at("outbounds");
    // The outbound is looked up by its tag, not by its position. value() with a default passes
    // over outbounds that have no tag.
    const auto socks = std::find_if(outbounds.begin(), outbounds.end(),
                                    [](const Json &outbound) { return outbound.value("tag", "") == "socks-1"; });
    // Fatal, because the iterator is dereferenced right after it.
    ASSERT_NE(socks, outbounds.end());
    EXPECT_EQ(socks->value("type", ""), "socks");
    EXPECT_FALSE(socks->contains("username"));
    EXPECT_FALSE(socks->contains("password"));
}

// The missing password is noticed before the service is reached: the store goes back to off with a
// text that says what to do, and no StartService call is made.
TEST_F(ProxyStoreOwnTest, AnOwnProxyWithoutAStoredPasswordAsksForIt)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(1));
    ASSERT_NO_FATAL_FAILURE(losePasswords());
    buildStore();
    finish(store->onTapMainButtonAsync());
    EXPECT_EQ(store->stateProxy(), StateProxy::off);
    EXPECT_EQ(store->connectErrorMessage(),
              QStringLiteral("This proxy's password is not saved. Open the proxy, enter its password and save."));
    EXPECT_EQ(count("StartService"), 0U);
}

TEST_F(ProxyStoreOwnTest, AnOwnConnectLearnsTheExitAddressOnceTrafficLeavesThroughIt)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(1));
    // The address before connecting has to be known first, as the answers after the connect are
    // compared with it.
    ASSERT_TRUE(drive(*clock, [&] { return service()->myIp() == QStringLiteral("203.0.113.1"); }));
    buildStore();
    // The first answer is still the address before connecting; the second is the proxy's exit.
    publicAddresses = {{QStringLiteral("203.0.113.1"), QStringLiteral("nl")},
                       {QStringLiteral("192.0.2.99"), QStringLiteral("fi")}};
    ASSERT_NO_FATAL_FAILURE(connect());
    // The connect ends before the exit address is known, so the stored address is waited for
    // separately.
    ASSERT_TRUE(drive(*clock, [&] { return !ownPublicIp().isEmpty(); }));
    settle();
    EXPECT_EQ(ownPublicIp(), QStringLiteral("192.0.2.99"));
    EXPECT_EQ(own(0).countryCode, QStringLiteral("fi"));
    EXPECT_EQ(store->displayedIp(), QStringLiteral("192.0.2.99"));
}

// The counterpart of the test above: the lookups never give a new address, so nothing is stored on
// the proxy, while the screen still shows the address that was answered.
TEST_F(ProxyStoreOwnTest, AnOwnProxysExitIsNeverTheAddressFromBeforeTheConnect)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(1));
    ASSERT_TRUE(drive(*clock, [&] { return service()->myIp() == QStringLiteral("203.0.113.1"); }));
    buildStore();
    // Every answer after the connect is still the user's own address (the last answer repeats).
    publicAddresses = {{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
    // Lookups made before the connect are left out of the count, so the wait below needs three new
    // ones.
    const int before = addressLookups;
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(drive(*clock, [&] { return addressLookups >= before + 3 && !store->displayedIp().isEmpty(); }))
        << "the exit address is asked for again while it is the address from before";
    settle();
    EXPECT_TRUE(ownPublicIp().isEmpty()) << "the user's own address is not the proxy's";
    EXPECT_TRUE(own(0).countryCode.isEmpty());
    EXPECT_EQ(store->displayedIp(), QStringLiteral("203.0.113.1")) << "the address the traffic leaves from";
}

TEST_F(ProxyStoreOwnTest, SelectingAPurchasedProxyWhileConnectedThroughAnOwnOneReconnects)
{
    ASSERT_NO_FATAL_FAILURE(signedInWithOwn(true));
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(store->usesLocalProxy());
    // This is a switch from an own to a purchased proxy. The last connect tag, http-12, shows that
    // a new connect was made for it.
    run(store->selectCurrentProxyAsync(listed(12)));
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(connectTags().last(), QStringLiteral("http-12"));
    EXPECT_FALSE(store->usesLocalProxy());
}

// The one StopService call shows that the session was ended. The state finishes as disabled and
// not off, because no proxy is left to connect with.
TEST_F(ProxyStoreOwnTest, DeletingTheConnectedOwnProxyDisconnectsFirst)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(1));
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    store->deleteLocalProxy(own(0));
    // The store's delete gives nothing to wait on, so the end is seen from the service's list
    // becoming empty.
    ASSERT_TRUE(drive(*clock, [&] { return service()->localProxyList().isEmpty(); }));
    settle();
    EXPECT_EQ(count("StopService"), 1U);
    EXPECT_EQ(store->stateProxy(), StateProxy::disabled);
}

// Being the current own proxy is not enough to cause a disconnect. What counts is whether the
// running VPN goes through the deleted proxy.
TEST_F(ProxyStoreOwnTest, DeletingAnOwnProxyDisconnectsOnlyWhenTheVpnRunsThroughIt)
{
    // Own proxy 1 is the current own one, but the VPN runs through purchased proxy 12.
    ASSERT_NO_FATAL_FAILURE(signedInWithOwn(false));
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_FALSE(store->usesLocalProxy());
    store->deleteLocalProxy(own(0));
    ASSERT_TRUE(drive(*clock, [&] { return service()->localProxyList().isEmpty(); }));
    settle();
    EXPECT_EQ(count("StopService"), 0U);
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(store->currentProxy().id, 12);
}

// A choice made from a list row carries a copy that may be out of date. The store takes the record
// with that id as it is now, and ignores the choice when the record is gone.
TEST_F(ProxyStoreOwnTest, AnOwnChoiceIsAppliedFromTheRecordOfItsIdOrRefusedOnceDeleted)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(3));
    buildStore();
    ASSERT_EQ(store->currentLocalProxy()->localId, 1);
    // The list page took copies when its rows were tapped.
    const domain::LocalProxyModel pendingTwo = own(1);
    const domain::LocalProxyModel pendingThree = own(2);

    // The form edits proxy 2 while its row is the pending choice.
    domain::LocalProxyModel moved = pendingTwo;
    moved.host = QStringLiteral("10.9.9.9");
    moved.port = 9090;
    // The edit is finished before the old copy is selected, so copy and record differ in host and
    // port when the choice is applied.
    finish(service()->updateLocalProxy(moved, QStringLiteral("local-password")));
    store->selectLocalProxy(pendingTwo);
    settle();
    ASSERT_EQ(store->currentLocalProxy()->localId, 2);
    EXPECT_EQ(store->currentLocalProxy()->host, QStringLiteral("10.9.9.9")) << "the edited record, not the copy";
    EXPECT_EQ(store->currentLocalProxy()->port, 9090);
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(count("StartService"), 1U);
    EXPECT_TRUE(lastConfigText().contains(QStringLiteral("10.9.9.9")));

    // Proxy 3 is deleted from its row's menu while it is the pending choice.
    store->deleteLocalProxy(pendingThree);
    // The list shrinks from three to two before the deleted copy is selected, so the choice really
    // names a missing id.
    ASSERT_TRUE(drive(*clock, [&] { return service()->localProxyList().size() == 2; }));
    store->selectLocalProxy(pendingThree);
    settle();
    EXPECT_EQ(store->currentLocalProxy()->localId, 2) << "a deleted proxy is never made current";
    EXPECT_EQ(store->stateProxy(), StateProxy::on);
    EXPECT_EQ(count("StartService"), 1U) << "nothing reconnects for it";
    EXPECT_EQ(count("StopService"), 0U);
}

TEST_F(ProxyStoreOwnTest, WithAnOwnProxyInUseThePickerAndTheLatencyTestOfferNothing)
{
    // The purchased proxy offers VLESS here, so the empty lists below come from the own proxy
    // being in use and not from a lack of protocols.
    ASSERT_NO_FATAL_FAILURE(signedInWithOwn(true, true));
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(store->usesLocalProxy());
    ASSERT_EQ(store->currentProxy().id, 12) << "a purchased proxy stays current behind the own one";
    // Calls made by the connect itself are kept as the baseline, and later counts are compared
    // with it.
    const std::size_t starts = count("StartService");
    // The connect selected the own proxy's outbound.
    const QStringList connectSelections = selections();

    EXPECT_TRUE(store->availableProtocolsForCurrent().isEmpty());
    EXPECT_TRUE(store->protocolLatencies().isEmpty());
    run(store->selectProtocolAsync(TypeProxyEnum::vless));
    setDefaultProtocol(TypeProxyEnum::socks);
    // Three ways that could reach the purchased proxy's outbounds are tried in a row: choosing a
    // protocol, changing the default and asking for a latency test.
    run(store->testCurrentCountryLatencyAsync());
    EXPECT_EQ(selections(), connectSelections) << "no outbound of the purchased proxy is asked for";
    EXPECT_TRUE(urlTests().isEmpty());
    EXPECT_FALSE(store->isTestingLatency());
    EXPECT_TRUE(store->connectErrorMessage().isEmpty());
    EXPECT_EQ(count("StartService"), starts);
    EXPECT_FALSE(store->usesLocalProxy() && store->currentProxy().typeProtocol == TypeProxyEnum::vless);
}

// --- traffic readings ---------------------------------------------------------------------------

namespace {

// The names of the store's signals emitted while it lives.
class EveryAnnouncement {
public:
    // Puts a spy on each signal the store's meta-object lists beyond QObject's own, so a test can
    // name exactly what was announced without keeping a list of signals by hand.
    explicit EveryAnnouncement(ProxyStore *store)
    {
        const QMetaObject *meta = store->metaObject();
        // Method indexes run through the base classes first, so starting at QObject's count skips
        // signals such as destroyed().
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // QSignalSpy takes the string the SIGNAL() macro would build, which is a code digit
            // before the signature. QT_STRINGIFY expands the macro first, giving for example
            // `2localTrafficChanged()`.
            const QByteArray signature = QByteArray(QT_STRINGIFY(QSIGNAL_CODE)) + method.methodSignature();
            // A spy is a QObject and can be neither copied nor moved, so the growing vector holds
            // pointers to the spies.
            _spies.push_back({QString::fromLatin1(method.name()), std::make_unique<QSignalSpy>(store, signature.constData())});
        }
    }
    [[nodiscard]] QStringList emitted() const
    {
        QStringList names;
        for (const auto &[name, spy] : _spies) {
            if (!spy->isEmpty())
                names << name;
        }
        // Sorted, so that an expected list does not depend on the order in which the signals are
        // declared.
        names.sort();
        return names;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> _spies;
};

} // namespace

TEST_F(ProxyStoreOwnTest, AConnectedOwnProxysTrafficMovesWithEveryReading)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(2));
    // A reading every 10 ms of the daemon's, each adding 1000 bytes.
    daemon.setKnobs({{"statusIntervalMs", 10}, {"downlinkPerTick", 1000}});
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    QList<qint64> totals;
    QObject context;
    QObject::connect(store.get(), &ProxyStore::localTrafficChanged, &context,
                     [&] { totals << store->localTraffic().value(QStringLiteral("1")).toLongLong(); });
    // Readings come on the daemon's own time, so this wait passes Clocked::no. Three totals give
    // two differences to check.
    ASSERT_TRUE(drive(*clock, [&] { return totals.size() >= 3; }, Clocked::no));
    context.disconnect();
    EXPECT_EQ(store->localTraffic().keys(), QStringList{QStringLiteral("1")}) << "only the connected proxy counts";
    // Only neighbouring totals are compared, so the first may have any value. Totals of 3000, 4000
    // and 5000 pass, a repeated announcement would give a difference of 0 and a missed one 2000.
    for (qsizetype i = 1; i < totals.size(); ++i)
        EXPECT_EQ(totals[i] - totals[i - 1], 1000) << "each reading announced once, with its bytes";
}

TEST_F(ProxyStoreOwnTest, ATrafficReadingRecomputesOnlyTheValuesThatShowTraffic)
{
    ASSERT_NO_FATAL_FAILURE(guestWith(1));
    // Every reading has a rate and a total of its own.
    daemon.setKnobs({{"statusIntervalMs", 10}, {"downlinkPerTick", 1000}, {"downlinkStepPerTick", 1000}});
    buildStore();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(store->effectiveProtocol(), TypeProxyEnum::http);
    // The first reading is waited for before the spies are set, so the change from no traffic to
    // some traffic is not among the recorded signals.
    ASSERT_TRUE(drive(*clock, [&] { return !store->localTraffic().isEmpty(); }, Clocked::no));

    EveryAnnouncement announced(store.get());
    const qint64 before = store->localTraffic().value(QStringLiteral("1")).toLongLong();
    const auto speedBefore = store->connectionSpeed();
    // Waits for a total above the one noted, so at least one whole reading has been handled while
    // the spies listened.
    ASSERT_TRUE(drive(*clock, [&] { return store->localTraffic().value(QStringLiteral("1")).toLongLong() > before; },
                      Clocked::no));
    // The comparison is exact: any further signal during a reading, such as one for the proxy
    // lists, makes it fail.
    EXPECT_EQ(announced.emitted(), (QStringList{QStringLiteral("connectionSpeedChanged"), QStringLiteral("localTrafficChanged")}));
    EXPECT_NE(store->connectionSpeed(), speedBefore);
}
