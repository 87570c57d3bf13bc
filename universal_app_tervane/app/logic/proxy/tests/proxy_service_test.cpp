// ProxyService over in-memory repositories: the filter's query, paging and its generations, the
// current proxy, protocols, the public address, renewals and edits, and the local proxies.
#include "app/logic/proxy/proxy_service.h"

#include "app/logic/proxy/proxy_filter.h"
#include "app/logic/proxy/tests/proxy_fakes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using namespace std::chrono_literals;
using domain::ProxyModel;
using domain::SelectedProxySource;
using shared::Json;
using shared::TypeProxyEnum;
using tervane::testing::localProxy;
using tervane::testing::ProxyWorld;
using tervane::testing::purchasedProxy;

namespace {

// Ids run upwards without gaps, so proxiesFrom(500, 2) gives 500 and 501. The tests rely on this
// order when they compare pages or index into the list.
QList<ProxyModel> proxiesFrom(qint64 first, qint64 count)
{
    QList<ProxyModel> list;
    for (qint64 id = first; id < first + count; ++id)
        list << purchasedProxy(id);
    return list;
}

// Reduces a list to its ids in order, so one comparison catches a missing, repeated or misplaced
// proxy.
QList<qint64> idsOf(const QList<ProxyModel> &proxies)
{
    QList<qint64> ids;
    for (const auto &proxy : proxies)
        ids << proxy.id;
    return ids;
}

// GoogleTest builds a new fixture for each test, so journals, fake clock and service start fresh
// and no test sees what another one left.
class ProxyServiceTest : public ::testing::Test {
protected:
    ProxyService &service() { return *world.service; }

    ProxyWorld world;
};

} // namespace

// Compares the serialised text, so the order of the keys is part of what each case fixes, not only
// their values.
TEST(ProxyFilterTest, QueryParameters)
{
    struct Case {
        const char *name;
        ProxyFilter filter;
        const char *expected;
    };
    domain::TagsModel work{.id = 1, .value = QStringLiteral("Work")};
    domain::TagsModel chat{.id = 2, .value = QStringLiteral("Chat")};
    // A fixed offset of 10800 seconds, three hours ahead of UTC, so the result does not depend on
    // the zone of the machine.
    const QTimeZone moscow(3 * 3600);
    // Midnight on 1 March at +3 is 21:00 on 29 February in UTC, as 2024 is a leap year; the end of
    // 31 March becomes 20:59:59.999 the same day. Both bounds thus show the conversion, and the
    // first one crosses a month.
    const DateRange march{QDateTime(QDate(2024, 3, 1), QTime(0, 0), moscow),
                          QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 999), moscow)};
    // A choice is sent only when it narrows something: one IP version goes out as a single number,
    // while both together mean no restriction and are left out. Exclusion also changes the key for
    // countries, to countries_exclude, and its flag goes out only along with a list.
    const std::vector<Case> cases = {
        {"defaults", ProxyFilter{}, R"({"status":"active"})"},
        {"one version and one type",
         ProxyFilter{.versions = {shared::IpVersion::six}, .types = {shared::IpType::shared}},
         R"({"status":"active","ip_version":6,"ip_type":2})"},
        {"both versions and both types send neither",
         ProxyFilter{.versions = {shared::IpVersion::four, shared::IpVersion::six},
                     .types = {shared::IpType::dedicated, shared::IpType::shared}},
         R"({"status":"active"})"},
        {"an exclude flag without its list is not sent", ProxyFilter{.excludeTags = true}, R"({"status":"active"})"},
        {"tags required", ProxyFilter{.tags = {work, chat}}, R"({"status":"active","exclude_tags":false,"tags":[1,2]})"},
        {"countries excluded",
         ProxyFilter{.countries = {domain::CountryModel{.code = QStringLiteral("de")}}, .excludeCountries = true},
         R"({"status":"active","exclude_countries":true,"countries_exclude":["de"]})"},
        {"a local range is sent in UTC", ProxyFilter{.status = shared::StatusProxy::expired, .createRange = march},
         R"({"status":"expired","start_date_from":"2024-02-29T21:00:00.000Z","start_date_to":"2024-03-31T20:59:59.999Z"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shared::toBytes(c.filter.toParams()).toStdString(), c.expected);
    }
}

TEST_F(ProxyServiceTest, PagesAppendUntilAShortPage)
{
    // Exactly one full page, the case where the service cannot yet know that nothing follows.
    world.proxies->active = proxiesFrom(1, 100);
    Json active = Json::object();
    active["status"] = "active";
    // The second argument asks for a reset: the list is emptied and paging starts at offset 0.
    // Without it the page is appended.
    world.finish(service().fetchProxyPage(active, true));
    EXPECT_EQ(service().proxyList().size(), 100);
    EXPECT_TRUE(service().isMore()) << "a full page may have a successor";
    EXPECT_EQ(shared::toBytes(world.proxies->proxyQueries.last()),
              R"({"status":"active","offset":0,"limit":100,"with_tags":true,"with_access_ips":true})");

    // The 100 proxies held give offset 100. The fake answers with an empty page, which is shorter
    // than the limit, so the list stays as it is and the flag drops.
    world.finish(service().fetchProxyPage(active));
    EXPECT_EQ(world.proxies->proxyQueries.last()["offset"], 100);
    EXPECT_EQ(service().proxyList().size(), 100);
    EXPECT_FALSE(service().isMore());

    // The flag is already false from the short page before, so this step shows that a failed
    // request does not raise it. The failure is reported in one snack bar.
    world.proxies->failPages = true;
    world.finish(service().fetchProxyPage(active, true));
    EXPECT_TRUE(service().proxyList().isEmpty()) << "a reset empties the list before the failed request";
    EXPECT_FALSE(service().isMore()) << "a failure leaves the flag";
    EXPECT_EQ(world.snackBars.size(), 1);
}

TEST_F(ProxyServiceTest, APageRequestedBeforeASignOutOrAReloadNeverLands)
{
    world.proxies->active = proxiesFrom(1, 30);
    // Keeps each page pending for a second of fake time, which leaves room to overtake it.
    world.proxies->pageDelay = 1000ms;
    Json active = Json::object();
    active["status"] = "active";

    auto beforeSignOut = service().fetchProxyPage(active);
    // Lets the request get as far as its sleep. The clock stands still, so the page is still
    // pending when the data is cleared.
    world.settle();
    service().clearRemoteData();
    // Now the clock moves and the 30 proxies do arrive, but for a list that was cleared after they
    // were requested, so they must be dropped.
    world.finish(std::move(beforeSignOut));
    EXPECT_TRUE(service().proxyList().isEmpty());

    auto loadMore = service().fetchProxyPage(active);
    world.settle();
    Json expired = Json::object();
    expired["status"] = "expired";
    // The fake answers any status but active from this list, so the two answers share no id and a
    // late page would show up at once.
    world.proxies->other = proxiesFrom(500, 2);
    auto reload = service().fetchProxyPage(expired, true);
    // The older request is finished first. Its proxies 1 to 30 must neither join the reloaded list
    // nor take its place.
    world.finish(std::move(loadMore));
    world.finish(std::move(reload));
    EXPECT_EQ(idsOf(service().proxyList()), (QList<qint64>{500, 501})) << "only the reloaded list";
}

TEST_F(ProxyServiceTest, FilterChoicesAndTodaysTraffic)
{
    world.proxies->idChoices = {7, 8, 9};
    // The clear comes before both id fetches. The first passes no generation and is taken as
    // current; the later one passes 0 and has to count as stale.
    service().clearRemoteData();
    // The text is only passed on as the query. The fake does not search by it, so all three ids
    // come back and not just 8.
    world.finish(service().fetchProxyIds(std::nullopt, false, QStringLiteral("8")));
    EXPECT_EQ(shared::toBytes(world.proxies->idsQueries.last()), R"({"limit":100,"offset":0,"query":"8"})");
    EXPECT_EQ(service().ids(), (QList<qint64>{7, 8, 9}));

    // Asks for a reset as well, so a stale call that was let through would show itself either by
    // emptying the choices or by doubling them.
    const auto stale = world.finish(service().fetchProxyIds(0, true));
    EXPECT_TRUE(stale.isEmpty());
    EXPECT_EQ(service().ids(), (QList<qint64>{7, 8, 9})) << "a stale call neither clears nor appends";

    world.proxies->traffic = {{1, 2048}};
    world.finish(service().fetchTodaysTraffic({1, 2}));
    EXPECT_EQ(service().todaysTrafficFor(1), 2048);
    EXPECT_EQ(service().todaysTrafficFor(2), 0);
    // Reading 0 for proxy 2 does not prove an entry exists; this shows that the service filled in
    // the id the answer lacked.
    EXPECT_TRUE(service().todaysTraffic().contains(2)) << "an id without an answer is stored as 0";
}

TEST_F(ProxyServiceTest, SessionStartOfAGuestAndOfASignedInUser)
{
    world.proxies->active = proxiesFrom(1, 3);
    world.proxies->publicIps = {domain::PublicIpInfoModel{QStringLiteral("203.0.113.1"), QStringLiteral("nl")}};
    world.locals->proxies = {localProxy(5)};
    // Starts as a guest: the repository has three active proxies, yet none may be listed. The
    // public address and the local proxies load all the same.
    world.finish(service().init(true));
    EXPECT_TRUE(service().proxyList().isEmpty());
    EXPECT_EQ(service().myIp(), QStringLiteral("203.0.113.1"));
    EXPECT_FALSE(service().isInitProxy());
    EXPECT_EQ(service().localProxyList().size(), 1);

    // A saved proxy that is no longer active is not restored; the first active one is current.
    world.proxies->savedId = 99;
    // Emptied so that the check below sees only what this start writes. Falling back to proxy 1
    // must not be saved, which leaves the stored choice of 99 as it was.
    world.proxies->savedIds.clear();
    world.finish(service().init(false));
    EXPECT_EQ(service().proxyList().size(), 3);
    EXPECT_EQ(service().currentProxy().id, 1);
    EXPECT_TRUE(world.proxies->savedIds.isEmpty());

    world.proxies->savedId = 3;
    world.finish(service().init(false));
    EXPECT_EQ(service().currentProxy().id, 3);

    service().clearRemoteData();
    // Id 0 stands for no current proxy after the clear.
    EXPECT_EQ(service().currentProxy().id, 0);
    EXPECT_EQ(service().localProxyList().size(), 1) << "a sign-out keeps the local proxies";
}

TEST(ProxyProtocolsTest, OfferedCommonAndResolved)
{
    ProxyModel httpVless = purchasedProxy(1, QStringLiteral("de"), true);
    // A port of 0 withdraws the protocol. This proxy is left with HTTP and VLESS and the next with
    // SOCKS5 and VLESS, so VLESS is all they share.
    httpVless.portSocks5 = 0;
    ProxyModel socksVless = purchasedProxy(2, QStringLiteral("de"), true);
    socksVless.portHttp = 0;
    EXPECT_EQ(ProxyService::commonAvailableProtocols({httpVless, socksVless}), QList<TypeProxyEnum>{TypeProxyEnum::vless});
    // No proxies give no protocols, rather than all of them as a plain intersection over nothing
    // might.
    EXPECT_TRUE(ProxyService::commonAvailableProtocols({}).isEmpty());
    EXPECT_EQ(ProxyService::availableProtocols(purchasedProxy(3, QStringLiteral("de"), true, true)),
              (QList<TypeProxyEnum>{TypeProxyEnum::http, TypeProxyEnum::socks, TypeProxyEnum::shadowsocks,
                                    TypeProxyEnum::vless}));
    ProxyModel noPassword = purchasedProxy(4);
    // Both ports are still set, so the missing password alone takes every protocol away.
    noPassword.password.clear();
    EXPECT_TRUE(ProxyService::availableProtocols(noPassword).isEmpty());

    struct Case {
        const char *name;
        ProxyModel proxy;
        std::optional<TypeProxyEnum> preferred;
        TypeProxyEnum expected;
    };
    // The cases follow the order of precedence: the proxy's own choice beats the preferred one,
    // the preferred one counts only if offered, then comes the first offered. In the third case
    // Shadowsocks is preferred but the proxy has only HTTP and VLESS, so HTTP results.
    for (const Case &c : {Case{"own choice", httpVless.copyWith({.typeProtocol = TypeProxyEnum::vless}),
                               TypeProxyEnum::http, TypeProxyEnum::vless},
                          Case{"preferred when no choice", httpVless, TypeProxyEnum::vless, TypeProxyEnum::vless},
                          Case{"first offered", httpVless, TypeProxyEnum::shadowsocks, TypeProxyEnum::http},
                          Case{"nothing offered", noPassword, TypeProxyEnum::http, TypeProxyEnum::none}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProxyService::resolveProtocol(c.proxy, c.preferred), c.expected);
    }
}

TEST_F(ProxyServiceTest, SelectProtocolsIsAllOrNothing)
{
    // The first two offer Shadowsocks and the third does not, so the whole list has to be refused
    // while the first two alone pass.
    world.proxies->active = {purchasedProxy(1, QStringLiteral("de"), false, true),
                             purchasedProxy(2, QStringLiteral("de"), false, true), purchasedProxy(3)};
    // Makes proxy 2 current, so that the accepted change can be checked on the current proxy as
    // well as in the list.
    world.proxies->savedId = 2;
    world.finish(service().init(false));
    EXPECT_FALSE(world.finish(service().selectProtocols(service().proxyList(), TypeProxyEnum::shadowsocks)));
    // The refusal comes before any request: the proxies that could have changed are not sent
    // either.
    EXPECT_TRUE(world.proxies->typeChanges.isEmpty());

    EXPECT_TRUE(world.finish(service().selectProtocols(service().proxyList().mid(0, 2), TypeProxyEnum::shadowsocks)));
    EXPECT_EQ(shared::toBytes(world.proxies->typeChanges.last()),
              R"([{"proxyId":1,"type":"Shadowsocks"},{"proxyId":2,"type":"Shadowsocks"}])");
    EXPECT_EQ(service().proxyList().at(0).typeProtocol, TypeProxyEnum::shadowsocks);
    EXPECT_EQ(service().proxyList().at(2).typeProtocol, TypeProxyEnum::none);
    EXPECT_EQ(service().currentProxy().typeProtocol, TypeProxyEnum::shadowsocks);

    world.proxies->failTypeChanges = true;
    // Proxy 3 does offer SOCKS5, so the refusal here comes from the repository and not from the
    // check of what is offered.
    EXPECT_FALSE(world.finish(service().setTypeProxy(3, TypeProxyEnum::socks)));
    EXPECT_EQ(service().proxyList().at(2).typeProtocol, TypeProxyEnum::none) << "a failed store changes nothing";
    EXPECT_TRUE(world.snackBars.isEmpty()) << "the per-proxy choice shows no snack bar";
}

TEST_F(ProxyServiceTest, PublicAddressAttemptsAndOvertaking)
{
    // A single failed answer, with no later one set, so each further lookup would fail as well. A
    // count of 0 still has to try once.
    world.proxies->publicIps = {std::nullopt};
    EXPECT_EQ(world.finish(service().loadPublicIpInfo(0)), std::nullopt);
    EXPECT_EQ(world.proxies->publicIpLookups, 1) << "at least one attempt";

    world.proxies->publicIpLookups = 0;
    world.proxies->publicIps = {std::nullopt, std::nullopt, std::nullopt};
    const auto start = world.clock->now();
    world.finish(service().loadPublicIpInfo(3));
    EXPECT_EQ(world.proxies->publicIpLookups, 3);
    // Pauses lie only between attempts: three attempts have two gaps, 2 × 500 = 1000 ms, and none
    // follows the last failure.
    EXPECT_EQ(start.msecsTo(world.clock->now()), 1000) << "two pauses of 500 ms";
    EXPECT_TRUE(service().myIp().isEmpty());

    // The first attempt fails and the second would succeed. Settling runs the first and stops at
    // the pause, so the clear falls between them and the address found afterwards has to be thrown
    // away.
    world.proxies->publicIps = {std::nullopt, domain::PublicIpInfoModel{QStringLiteral("203.0.113.9"), QStringLiteral("de")}};
    auto lookup = service().loadPublicIpInfo(2);
    world.settle();
    service().clearPublicIpInfo();
    EXPECT_EQ(world.finish(std::move(lookup)), std::nullopt);
    EXPECT_TRUE(service().myIp().isEmpty()) << "a cleared lookup never shows its answer";
}

TEST_F(ProxyServiceTest, RenewalsAutoRenewalAndEditsPatchTheCache)
{
    world.proxies->active = proxiesFrom(1, 3);
    // Fills the list first, as the checks below look at how accepted changes show up in the cached
    // proxies.
    world.finish(service().init(false));

    Json nothing = Json::object();
    nothing["selected_ids"] = Json::array();
    EXPECT_FALSE(world.finish(service().renewProxies(nothing)));
    EXPECT_TRUE(world.renewals.isEmpty()) << "a renewal of nothing never reaches billing";
    // Empty ids with empty filters could read as every proxy of the account.
    EXPECT_FALSE(world.finish(service().autorenew({}, 30)));
    EXPECT_TRUE(world.autorenewals.isEmpty()) << "an auto-renewal of nothing never reaches billing";

    // One id goes to the single hook, which carries the proxy id beside the body; two ids go to
    // the bulk hook with the ids inside the body. The two bodies also spell the renewal key
    // differently, and the exact texts below pin that.
    EXPECT_TRUE(world.finish(service().autorenew({2}, 30)));
    EXPECT_TRUE(world.finish(service().autorenew({1, 3}, 90)));
    ASSERT_EQ(world.autorenewals.size(), 2);
    EXPECT_EQ(shared::toBytes(world.autorenewals[0].first), R"({"auto_renewal":30})");
    EXPECT_EQ(world.autorenewals[0].second, 2);
    EXPECT_EQ(shared::toBytes(world.autorenewals[1].first), R"({"ids":[1,3],"filters":{},"autorenewal":90})");
    EXPECT_EQ(service().proxyList().at(0).autoRenewal, 90);
    // Index 1 is proxy 2, which keeps its 30 although the later call set 90 for its neighbours 1
    // and 3.
    EXPECT_EQ(service().proxyList().at(1).autoRenewal, 30);

    const domain::TagsModel work{.id = 4, .value = QStringLiteral("Work")};
    EXPECT_TRUE(world.finish(service().putTags({work}, 2)));
    EXPECT_EQ(service().proxyList().at(1).tags, QList<domain::TagsModel>{work});
    EXPECT_TRUE(world.finish(service().deleteTag(work, 2)));
    EXPECT_EQ(shared::toBytes(world.proxies->deletions.last()), R"({"proxy_id":2,"tag_id":4})");
    EXPECT_TRUE(service().proxyList().at(1).tags.isEmpty());
    EXPECT_TRUE(world.finish(service().deleteTag(work, 77))) << "an uncached proxy still reaches the server";

    // The cache is patched only after the server accepts, so a refused note must leave the comment
    // empty.
    world.proxies->failEdits = true;
    EXPECT_FALSE(world.finish(service().changeNotes(QStringLiteral("x"), 1)));
    EXPECT_TRUE(service().proxyList().at(0).comment.isEmpty());
}

TEST_F(ProxyServiceTest, LocalProxySelectionIsLoadedAndKept)
{
    struct Case {
        const char *name;
        QList<domain::LocalProxyModel> stored;
        std::optional<qint64> savedId;
        std::optional<SelectedProxySource> savedSource;
        std::optional<qint64> current;
        SelectedProxySource source;
        QList<std::optional<qint64>> idSaves;
        QList<SelectedProxySource> sourceSaves;
    };
    // Each case lists the state found in storage, the selection expected from it and the writes
    // expected back. Saved id 9 is not among proxies 1 and 2, so the first is taken and its id
    // saved; when the saved one is found, nothing is written. A missing source reads as remote.
    const std::vector<Case> cases = {
        {"local without proxies turns remote", {}, std::nullopt, SelectedProxySource::local, std::nullopt,
         SelectedProxySource::remote, {}, {SelectedProxySource::remote}},
        {"a vanished saved id falls back to the first", {localProxy(1), localProxy(2)}, 9, SelectedProxySource::local,
         1, SelectedProxySource::local, {1}, {}},
        {"the saved one", {localProxy(1), localProxy(2)}, 2, std::nullopt, 2, SelectedProxySource::remote, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so the save journals hold the writes of that case
        // alone.
        ProxyWorld w;
        w.locals->proxies = c.stored;
        w.locals->selectedId = c.savedId;
        w.locals->selectedSource = c.savedSource;
        w.finish(w.service->fetchLocalProxies());
        // Gives a save still queued when the load ends the chance to run before the journals are
        // compared.
        w.settle();
        const auto current = w.service->currentLocalProxy();
        EXPECT_EQ(current ? std::optional<qint64>(current->localId) : std::nullopt, c.current);
        EXPECT_EQ(w.service->selectedProxySource(), c.source);
        EXPECT_EQ(w.locals->savedIds, c.idSaves);
        EXPECT_EQ(w.locals->savedSources, c.sourceSaves);
    }
}

TEST_F(ProxyServiceTest, CreatingAndDeletingLocalProxies)
{
    // The id 0 is only a placeholder: the repository numbers the new proxies itself, 100 for the
    // first and 101 for the second.
    const auto first = world.finish(service().createLocalProxy(localProxy(0), QStringLiteral("pw")));
    world.settle();
    EXPECT_EQ(service().currentLocalProxy()->localId, first.localId);
    EXPECT_EQ(service().selectedProxySource(), SelectedProxySource::remote) << "creating does not change the source";
    EXPECT_EQ(world.locals->savedIds, QList<std::optional<qint64>>{first.localId});

    const auto second = world.finish(service().createLocalProxy(localProxy(0), QStringLiteral("pw")));
    // Makes the first proxy current whatever creating the second did to the selection, so the
    // deletion below hits the current one.
    service().selectLocalProxy(first);
    world.settle();
    // Drops the saves made so far, so the exact comparison after the deletion sees only the
    // fallback to the second proxy.
    world.locals->savedIds.clear();
    world.locals->savedSources.clear();

    world.finish(service().deleteLocalProxy(first.localId));
    world.settle();
    EXPECT_EQ(service().currentLocalProxy()->localId, second.localId);
    EXPECT_EQ(world.locals->savedIds, QList<std::optional<qint64>>{second.localId});

    // With the last one gone there is nothing to fall back to: the empty selection is saved, and
    // the source is written as remote even though it was remote already.
    world.finish(service().deleteLocalProxy(second.localId));
    world.settle();
    EXPECT_FALSE(service().currentLocalProxy().has_value());
    EXPECT_EQ(service().selectedProxySource(), SelectedProxySource::remote);
    EXPECT_EQ(world.locals->savedIds.last(), std::nullopt);
    EXPECT_EQ(world.locals->savedSources.last(), SelectedProxySource::remote);
}

TEST(LocalProxyMappingTest, TheConnectionFormOfALocalProxy)
{
    // A literal IPv6 host gives version six; a dotted address and a host name both give four, the
    // name without being resolved to an address here.
    for (const auto &[host, version] : {std::pair{QStringLiteral("::1"), shared::IpVersion::six},
                                        std::pair{QStringLiteral("192.0.2.1"), shared::IpVersion::four},
                                        std::pair{QStringLiteral("proxy.example.test"), shared::IpVersion::four}}) {
        const ProxyModel mapped = ProxyService::mapLocalProxyForConnection(QStringLiteral("pw"), localProxy(7, host));
        EXPECT_EQ(mapped.ipVersion, version) << host.toStdString();
        EXPECT_EQ(mapped.id, 7);
        // A local proxy has a single port, which fills both port fields. Which protocol to use
        // follows from the type checked below, not from which port is set.
        EXPECT_EQ(mapped.portHttp, 8080);
        EXPECT_EQ(mapped.portSocks5, 8080);
        EXPECT_EQ(mapped.password, QStringLiteral("pw"));
        EXPECT_EQ(mapped.typeProtocol, TypeProxyEnum::http);
    }
}
