// SettingsService over an in-memory settings API and preferences store, with the network request
// handler on a fake clock.
#include "app/logic/settings/settings_service.h"

#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/tests/fake_data_container.h"
#include "app/network/network_request_handler.h"
#include "di/service_use_cases.h"
#include "domain/repositories/settings_repository.h"
#include "domain/tests/fake_session_repositories.h"
#include "shared/json/json.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "app/shell/tests/recording_request_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace tervane;
using namespace std::chrono_literals;
using app::SettingsService;
using domain::AccessIpModel;
using domain::PaginationResponseModel;
using domain::TagsModel;
using shared::Json;
using shared::TypeProxyEnum;
using tervane::testing::FakeClock;

namespace {

using tervane::testing::FakeSettingsRepository;
using tervane::testing::addresses;
using tervane::testing::tagsFrom;

// The names the fake repository records for the calls of init(), in the order they must come.
// loadedSteps() builds its list in the same order, so the two can be compared with plain equality;
// a step added or moved here has to be added or moved there as well. The names also serve as keys
// for repository->failing and repository->throwing.
const QStringList initSteps{QStringLiteral("user"),      QStringLiteral("settings"), QStringLiteral("accessips"),
                            QStringLiteral("tags"),      QStringLiteral("protocol"), QStringLiteral("push")};

// Wires one SettingsService per test to a fake repository through the program's own use case
// factory. A test stores data in the repository, runs a service task with finish() and compares
// the service's observable values, the repository's recorded calls and the snack bar texts.
class SettingsServiceTest : public ::testing::Test {
protected:
    // Creating an entry starts a reload that nobody awaits, so work may still be queued when a
    // test ends. The body of this destructor runs before the members are destroyed, which lets
    // that work go on while the service, the repository and the clock exist.
    ~SettingsServiceTest() override { settle(); }

    // The program's use cases over the repository (and a signed-in account's, for the sign-out).
    [[nodiscard]] SettingsService::UseCases useCases() const
    {
        // The container is a local and is gone when the function returns, so the use cases cannot
        // lean on it later. The repository in it is the fixture's own, shared with the service:
        // data and faults a test sets after construction take effect on the next call.
        tervane::testing::FakeDataContainer container;
        container.registerSingleton<domain::SettingsRepository>(repository);
        container.registerSingleton<domain::AuthRepository>(std::make_shared<tervane::testing::FakeAuthRepository>());
        return app::settingsServiceUseCases(container);
    }

    static void settle()
    {
        // Handling one event may post the next one, as a resumed coroutine does, so a single pass
        // would not be enough. The rounds are counted and the clock is not touched: a page held
        // back by pageDelay stays pending until a test advances the clock.
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    void finish(QCoro::Task<> task) { tervane::testing::runTaskOnClock(*clock, std::move(task)); }
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return tervane::testing::runTaskOnClock(*clock, std::move(task));
    }

    // The init steps whose observable holds what the repository stores.
    [[nodiscard]] QStringList loadedSteps() const
    {
        // A step counts as loaded when the service's value equals the stored one, which tells
        // something only after seedAccount(): an empty stored list would equal the service's
        // initial empty list. The protocol and the flag are compared with the seeded vless and
        // true, since the service starts from http and false.
        QStringList steps;
        if (service.user() == repository->user)
            steps << QStringLiteral("user");
        if (service.settings() == repository->settings)
            steps << QStringLiteral("settings");
        if (service.accessIpList() == repository->accessIps)
            steps << QStringLiteral("accessips");
        if (service.tagsList() == repository->tags)
            steps << QStringLiteral("tags");
        if (service.typeProxy() == TypeProxyEnum::vless)
            steps << QStringLiteral("protocol");
        if (service.flagPushNotification())
            steps << QStringLiteral("push");
        return steps;
    }
    void seedAccount()
    {
        repository->accessIps = addresses(3);
        repository->tags = tagsFrom(2);
        repository->storedProtocol = QStringLiteral("VLESS");
        repository->storedPush = true;
    }

    // The order of these members matters. They are built from top to bottom: the repository takes
    // the clock, the request handler takes the clock's plain pointer and a reference to snackBars,
    // and the service takes the handler and calls useCases(), which reads the repository.
    // Destruction runs the other way, so the service goes first.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeSettingsRepository> repository = std::make_shared<FakeSettingsRepository>(clock);
    QStringList snackBars;
    std::shared_ptr<app::NetworkRequestHandler> requests =
        tervane::testing::recordingRequestHandler(clock.get(), snackBars);
    SettingsService service{requests, useCases()};
};

// --- the session's load ---

TEST_F(SettingsServiceTest, AFreshServiceShowsTheInitialValues)
{
    EXPECT_EQ(service.user(), domain::UserModel{});
    EXPECT_EQ(service.user().id, 0);
    EXPECT_EQ(service.typeProxy(), TypeProxyEnum::http);
    EXPECT_EQ(service.settings(), domain::SettingsModel{});
    EXPECT_FALSE(service.settings().isNotifyNewTicketReply);
    EXPECT_TRUE(service.accessIpList().isEmpty());
    EXPECT_TRUE(service.isMoreAccessip());
    EXPECT_TRUE(service.tagsList().isEmpty());
    EXPECT_TRUE(service.isMoreTags());
    EXPECT_FALSE(service.flagPushNotification());
    EXPECT_FALSE(service.isInitUser());
    EXPECT_TRUE(repository->calls.isEmpty()) << "nothing loads before init";
}

TEST_F(SettingsServiceTest, InitLoadsEachStepInTurnWhileTheFlagIsSet)
{
    seedAccount();
    QStringList flaggedCalls;
    repository->onCall = [&](const QString &name) {
        if (service.isInitUser())
            flaggedCalls << name;
    };
    QSignalSpy flag(&service, &SettingsService::isInitUserChanged);
    finish(service.init());

    EXPECT_EQ(repository->calls, initSteps);
    EXPECT_EQ(flaggedCalls, initSteps) << "the flag is up from before the first request to after the last";
    EXPECT_FALSE(service.isInitUser());
    EXPECT_EQ(flag.count(), 2);
    EXPECT_EQ(loadedSteps(), initSteps);
    EXPECT_FALSE(service.isMoreAccessip()) << "a short first page is the last";
    EXPECT_FALSE(service.isMoreTags());
    EXPECT_EQ(shared::toBytes(repository->accessIpQueries.first()), R"({"limit":100,"offset":0})");
    EXPECT_TRUE(snackBars.isEmpty());

    // The next session starts over instead of appending to the last one's lists.
    repository->accessIps = addresses(2, 50);
    // The stored addresses now have the ids 50 and 51, where the earlier ones had 1 to 3. An
    // init() that appended would show five entries, and one that paged on would ask from offset 3
    // rather than 0.
    finish(service.init());
    EXPECT_EQ(service.accessIpList(), repository->accessIps);
    EXPECT_EQ(repository->accessIpQueries.last()["offset"], 0);
}

class InitStepFailure : public SettingsServiceTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(InitStepFailure, LeavesOnlyThatStepAtItsInitialValueAndGoesOn)
{
    seedAccount();
    const QString failing = QString::fromLatin1(GetParam());
    repository->failing = {failing};
    finish(service.init());

    EXPECT_EQ(repository->calls, initSteps) << "the sequence goes on after a failed step";
    EXPECT_FALSE(service.isInitUser());
    QStringList expected = initSteps;
    // removeAll() keeps the order of the rest, so for a failing "tags" the comparison demands
    // user, settings, accessips, protocol and push: the failed step must be missing and the five
    // others present.
    expected.removeAll(failing);
    EXPECT_EQ(loadedSteps(), expected);
    EXPECT_TRUE(snackBars.isEmpty()) << "the session's reads stay quiet";
    if (failing == QLatin1String("accessips")) {
        EXPECT_TRUE(service.accessIpList().isEmpty());
        EXPECT_FALSE(service.isMoreAccessip()) << "a failed page is an empty last page";
    }
}

INSTANTIATE_TEST_SUITE_P(EachStep, InitStepFailure,
                         ::testing::Values("user", "settings", "accessips", "tags", "protocol", "push"));

TEST_F(SettingsServiceTest, AThrownErrorLowersTheFlagAndReachesTheCaller)
{
    seedAccount();
    // A key in failing makes the call answer an error, which init() passes over; a key in throwing
    // makes the call throw, which ends init(). The flag must be lowered on that way out too, or it
    // would stay up with no load running.
    repository->throwing = QStringLiteral("accessips");
    QList<bool> flagWhenNotified;
    QObject::connect(&service, &SettingsService::isInitUserChanged,
                     [&] { flagWhenNotified << service.isInitUser(); });

    EXPECT_THROW(finish(service.init()), std::runtime_error);
    EXPECT_FALSE(service.isInitUser());
    EXPECT_EQ(flagWhenNotified, (QList<bool>{true, false}));
    EXPECT_EQ(repository->calls, initSteps.mid(0, 3)) << "nothing runs after the throwing step";
    EXPECT_EQ(service.user(), repository->user);
}

TEST_F(SettingsServiceTest, ClearDataKeepsTheDevicePreferencesAndTheSettings)
{
    seedAccount();
    // Replaces the three seeded addresses with exactly one full page, so after init() the paging
    // flag of the addresses is up while that of the tags is down. clearData() must leave both up,
    // and with the two short-listed tags the change from down to up can be seen.
    repository->accessIps = addresses(100);
    finish(service.init());
    ASSERT_TRUE(service.isMoreAccessip());
    ASSERT_FALSE(service.isMoreTags());

    service.clearData();
    EXPECT_EQ(service.user(), domain::UserModel{});
    EXPECT_TRUE(service.accessIpList().isEmpty());
    EXPECT_TRUE(service.tagsList().isEmpty());
    EXPECT_TRUE(service.isMoreAccessip());
    EXPECT_TRUE(service.isMoreTags());
    EXPECT_FALSE(service.isInitUser());
    EXPECT_EQ(service.typeProxy(), TypeProxyEnum::vless);
    EXPECT_EQ(service.settings(), repository->settings);
    EXPECT_TRUE(service.flagPushNotification());
}

// --- pages of the two lists ---

struct PagedList {
    // Also the suffix of the generated test's name, so it must be made of letters, digits or
    // underscores and differ between the two rows.
    const char *name;
    std::function<void(FakeSettingsRepository &, qint64 count)> seed;
    // Loads with (for the list, isClear, query) and answers the values of the page's entries.
    std::function<QCoro::Task<QStringList>(SettingsService &, bool, bool, QString)> load;
    std::function<QStringList(const SettingsService &)> values;
    std::function<bool(const SettingsService &)> isMore;
    // Hands out a reference to the repository's own log. The lambdas behind it name their return
    // type, because a deduced one would be a copy and the reference here would point to a
    // temporary that is already gone.
    std::function<const QList<Json> &(const FakeSettingsRepository &)> queries;
    const char *failKey;
};

template<typename T>
QStringList valuesOf(const QList<T> &entries)
{
    QStringList values;
    for (const auto &entry : entries)
        values << entry.value;
    return values;
}

const PagedList pagedLists[] = {
    {"accessips",
     [](FakeSettingsRepository &repository, qint64 count) { repository.accessIps = addresses(count); },
     [](SettingsService &service, bool forList, bool isClear, QString query) -> QCoro::Task<QStringList> {
         // This lambda is a coroutine: its by-value arguments live on in the coroutine's frame,
         // but the service is a reference and has to outlive the task. It captures nothing, since
         // captures would end with the lambda object and not with the task.
         co_return valuesOf(co_await service.fetchAccessIp(forList, isClear, std::move(query)));
     },
     [](const SettingsService &service) { return valuesOf(service.accessIpList()); },
     [](const SettingsService &service) { return service.isMoreAccessip(); },
     [](const FakeSettingsRepository &repository) -> const QList<Json> & { return repository.accessIpQueries; },
     "accessips"},
    {"tags", [](FakeSettingsRepository &repository, qint64 count) { repository.tags = tagsFrom(count); },
     [](SettingsService &service, bool forList, bool isClear, QString query) -> QCoro::Task<QStringList> {
         co_return valuesOf(co_await service.fetchTags(forList, isClear, std::move(query)));
     },
     [](const SettingsService &service) { return valuesOf(service.tagsList()); },
     [](const SettingsService &service) { return service.isMoreTags(); },
     [](const FakeSettingsRepository &repository) -> const QList<Json> & { return repository.tagQueries; }, "tags"},
};

class ListPaging : public SettingsServiceTest, public ::testing::WithParamInterface<PagedList> {};

TEST_P(ListPaging, AFullPageAsksForMoreFromItsLengthAndAnEmptyPageEndsIt)
{
    const PagedList &list = GetParam();
    list.seed(*repository, 100);
    // One full page: the request asks for 100 from offset 0 and gets 100, so the flag stays up.
    // The next request takes its offset from the list's length, 100, and gets nothing, which
    // lowers the flag and leaves the 100 entries.
    EXPECT_EQ(finish(list.load(service, true, false, {})).size(), 100);
    EXPECT_TRUE(list.isMore(service)) << "exactly a full page may have a next one";

    EXPECT_TRUE(finish(list.load(service, true, false, {})).isEmpty());
    EXPECT_EQ(shared::toBytes(list.queries(*repository).last()), R"({"limit":100,"offset":100})");
    EXPECT_FALSE(list.isMore(service));
    EXPECT_EQ(list.values(service).size(), 100);

    // Reloading from the start empties the list first.
    list.seed(*repository, 3);
    finish(list.load(service, true, true, {}));
    EXPECT_EQ(list.queries(*repository).last()["offset"], 0);
    EXPECT_EQ(list.values(service).size(), 3);
}

TEST_P(ListPaging, ASearchSendsOnlyTheQueryAndLeavesTheListAlone)
{
    const PagedList &list = GetParam();
    list.seed(*repository, 100);
    finish(list.load(service, true, false, {}));
    const QStringList loaded = list.values(service);

    const QStringList hits = finish(list.load(service, false, false, QStringLiteral("-7")));
    EXPECT_EQ(shared::toBytes(list.queries(*repository).last()), R"({"query":"-7"})");
    // The stored values end in -1 to -100, and "-7" is found in -7 and in -70 to -79: 1 + 10 = 11
    // hits.
    EXPECT_EQ(hits.size(), 11) << hits.join(u',').toStdString();
    EXPECT_EQ(list.values(service), loaded);
    EXPECT_TRUE(list.isMore(service)) << "the short search page does not end the list's paging";
}

TEST_P(ListPaging, AFailedPageKeepsTheEntriesQuietlyAndEndsThePaging)
{
    const PagedList &list = GetParam();
    list.seed(*repository, 100);
    finish(list.load(service, true, false, {}));
    // Set only after the first page has loaded, so the failure meets a list with 100 entries and a
    // raised flag. A failed page is taken as an empty one: it adds nothing, lowers the flag and
    // shows no snack bar.
    repository->failing = {QString::fromLatin1(list.failKey)};

    EXPECT_TRUE(finish(list.load(service, true, false, {})).isEmpty());
    EXPECT_EQ(list.values(service).size(), 100);
    EXPECT_FALSE(list.isMore(service));
    EXPECT_TRUE(snackBars.isEmpty());
}

TEST_P(ListPaging, APageOnItsWayNeverLandsAfterASignOutOrAClearingReload)
{
    const PagedList &list = GetParam();
    list.seed(*repository, 100);
    // The delay runs on the fake clock, so a page stays on its way until finish() moves the clock.
    // The request itself goes out when the task is made, before the test awaits it, which leaves
    // room for clearData() or a second load in between.
    repository->pageDelay = 1s;

    // Sign-out (clearData) while the first page is on its way.
    auto beforeSignOut = list.load(service, true, false, {});
    service.clearData();
    EXPECT_EQ(finish(std::move(beforeSignOut)).size(), 100) << "the caller still gets what arrived";
    EXPECT_TRUE(list.values(service).isEmpty());
    EXPECT_TRUE(list.isMore(service));

    // A clearing reload supersedes a next page asked for before it.
    auto beforeReload = list.load(service, true, false, {});
    list.seed(*repository, 3);
    auto reload = list.load(service, true, true, {});
    finish(std::move(beforeReload));
    finish(std::move(reload));
    EXPECT_EQ(list.values(service).size(), 3);
    EXPECT_FALSE(list.isMore(service));
}

INSTANTIATE_TEST_SUITE_P(BothLists, ListPaging, ::testing::ValuesIn(pagedLists),
                         [](const auto &info) { return std::string(info.param.name); });

// --- edits of the lists ---

TEST_F(SettingsServiceTest, CreatingAnAddressSendsItAndReloadsTheListFromTheStartWithoutWaiting)
{
    repository->accessIps = addresses(100);
    finish(service.fetchAccessIp());
    // This second load comes back empty and lowers the paging flag. Without it the raised flag at
    // the end would not show that the reload had reset it.
    finish(service.fetchAccessIp());
    // The new address is the 101st stored entry. The reload fetches 100 from the start, so the
    // list ends at 100 entries with more to come, not at 101.
    repository->accessIps << AccessIpModel{.id = 500, .name = QString(), .value = QStringLiteral("203.0.113.7")};
    repository->pageDelay = 1s;

    EXPECT_TRUE(finish(service.createAccessIP(QStringLiteral("203.0.113.7"))));
    EXPECT_EQ(shared::toBytes(repository->bodies.last()), R"({"value":"203.0.113.7","name":""})");
    EXPECT_TRUE(service.accessIpList().isEmpty()) << "emptied at once; the reload is still under way";
    EXPECT_EQ(shared::toBytes(repository->accessIpQueries.last()), R"({"limit":100,"offset":0})");

    clock->advance(1s);
    settle();
    EXPECT_EQ(service.accessIpList().size(), 100);
    EXPECT_TRUE(service.isMoreAccessip());
    EXPECT_TRUE(snackBars.isEmpty());
}

TEST_F(SettingsServiceTest, CreatingATagSendsTheColourNameAndReloadsTheTags)
{
    repository->tags = tagsFrom(4);
    finish(service.fetchTags());
    repository->tags << TagsModel{.id = 9, .value = QStringLiteral("vip"), .color = shared::TagsColor::orange};

    EXPECT_TRUE(finish(service.createTag(QStringLiteral("vip"), shared::TagsColor::orange)));
    settle();
    EXPECT_EQ(shared::toBytes(repository->bodies.last()), R"({"value":"vip","color":"orange"})");
    EXPECT_EQ(repository->tagQueries.last()["offset"], 0);
    EXPECT_EQ(service.tagsList(), repository->tags);
}

TEST_F(SettingsServiceTest, DeletingRemovesEveryEntryOfThatIdWithoutAskingForTheList)
{
    // The stored ids are 1, 2, 3 and again 2. Deleting id 2 must take out both entries with it,
    // which leaves addr-1 and addr-3; a removal that stopped at the first match would keep a
    // second addr-2.
    repository->accessIps = addresses(3) + addresses(1, 2);
    repository->tags = tagsFrom(3);
    finish(service.fetchAccessIp());
    finish(service.fetchTags());
    const qsizetype listRequests = repository->accessIpQueries.size() + repository->tagQueries.size();

    EXPECT_TRUE(finish(service.deleteAccessIP(2)));
    EXPECT_TRUE(finish(service.deleteTag(3)));
    settle();
    EXPECT_EQ(repository->deletedIds, (QList<qint64>{2, 3}));
    EXPECT_EQ(valuesOf(service.accessIpList()), (QStringList{QStringLiteral("addr-1"), QStringLiteral("addr-3")}));
    EXPECT_EQ(valuesOf(service.tagsList()), (QStringList{QStringLiteral("tag-1"), QStringLiteral("tag-2")}));
    EXPECT_EQ(repository->accessIpQueries.size() + repository->tagQueries.size(), listRequests);
}

TEST_F(SettingsServiceTest, AFailedEditAnswersFalseWithASnackBarAndKeepsTheLists)
{
    repository->accessIps = addresses(3);
    repository->tags = tagsFrom(3);
    finish(service.fetchAccessIp());
    finish(service.fetchTags());
    const auto addressesBefore = service.accessIpList();
    const auto tagsBefore = service.tagsList();
    const qsizetype listRequests = repository->accessIpQueries.size() + repository->tagQueries.size();

    // The edits are kept as functions and not as tasks, because a task starts running as soon as
    // it is made. Called inside the loop, each edit meets the fault set for it just before.
    const struct {
        const char *failKey;
        std::function<QCoro::Task<bool>()> edit;
    } edits[] = {
        {"createAccessIp", [&] { return service.createAccessIP(QStringLiteral("203.0.113.9")); }},
        {"createTag", [&] { return service.createTag(QStringLiteral("x"), shared::TagsColor::red); }},
        {"deleteAccessIp", [&] { return service.deleteAccessIP(1); }},
        {"deleteTag", [&] { return service.deleteTag(1); }},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.failKey);
        repository->failing = {QString::fromLatin1(edit.failKey)};
        snackBars.clear();
        EXPECT_FALSE(finish(edit.edit()));
        settle();
        EXPECT_EQ(snackBars.size(), 1);
        EXPECT_EQ(service.accessIpList(), addressesBefore);
        EXPECT_EQ(service.tagsList(), tagsBefore);
        EXPECT_EQ(repository->accessIpQueries.size() + repository->tagQueries.size(), listRequests);
        // Lets the snack bar's five seconds run out so the next failure shows its own.
        clock->advance(5s);
    }
}

// --- preferences kept on the device ---

TEST_F(SettingsServiceTest, TheStoredProtocolTextPicksTheProtocolByItsLabel)
{
    // The match is exact: "vless" and "socks5" differ from the labels in case alone and end at
    // http. Stored text that names no protocol therefore reads as http rather than as none.
    const struct {
        const char *stored;
        TypeProxyEnum expected;
    } cases[] = {
        {"HTTP(S)", TypeProxyEnum::http},      {"HTTP", TypeProxyEnum::http},
        {"SOCKS5", TypeProxyEnum::socks},      {"Shadowsocks", TypeProxyEnum::shadowsocks},
        {"VLESS", TypeProxyEnum::vless},       {"Not selected", TypeProxyEnum::none},
        {"vless", TypeProxyEnum::http},        {"socks5", TypeProxyEnum::http},
        {"", TypeProxyEnum::http},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.stored);
        // Start from a value no case leaves by accident.
        finish(service.changeProtocol(entry.expected == TypeProxyEnum::shadowsocks ? TypeProxyEnum::vless
                                                                                   : TypeProxyEnum::shadowsocks));
        // Must follow changeProtocol(), which writes its own label to the same place. The text is
        // set directly, so that it can be one the service would not write.
        repository->storedProtocol = QString::fromLatin1(entry.stored);
        finish(service.fetchProtocol());
        EXPECT_EQ(service.typeProxy(), entry.expected);
    }

    // The key for reading is "protocol" and the one for writing "changeProtocol", so the change to
    // socks still succeeds and the read after it fails. The loop left the service at http, hence
    // socks can come only from this change.
    repository->failing = {QStringLiteral("protocol")};
    finish(service.changeProtocol(TypeProxyEnum::socks));
    finish(service.fetchProtocol());
    EXPECT_EQ(service.typeProxy(), TypeProxyEnum::socks) << "a failed read keeps the value";
}

TEST_F(SettingsServiceTest, AStoredPushFlagIsTakenAndAFailedReadKeepsIt)
{
    repository->storedPush = true;
    finish(service.fetchFlagPushNotification());
    EXPECT_TRUE(service.flagPushNotification());

    repository->storedPush = false;
    repository->failing = {QStringLiteral("push")};
    finish(service.fetchFlagPushNotification());
    EXPECT_TRUE(service.flagPushNotification());
}

TEST_F(SettingsServiceTest, ChangingTheProtocolShowsAtOnceAndAnErrorPutsTheOldOneBack)
{
    QList<TypeProxyEnum> shownWhileSaving;
    // Samples the service's value while the save is being asked for. That is the moment at which
    // the new value must already show, and for a failing save the value is gone again once
    // finish() returns.
    repository->onCall = [&](const QString &name) {
        if (name == QLatin1String("changeProtocol"))
            shownWhileSaving << service.typeProxy();
    };

    const auto saved = finish(service.changeProtocol(TypeProxyEnum::socks));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(*saved);
    EXPECT_EQ(repository->storedProtocol, QStringLiteral("SOCKS5")) << "the label is what is kept";
    EXPECT_EQ(service.typeProxy(), TypeProxyEnum::socks);

    repository->failing = {QStringLiteral("changeProtocol")};
    const auto failed = finish(service.changeProtocol(TypeProxyEnum::vless));
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().kind(), shared::RemoteExceptionKind::unknown);
    EXPECT_EQ(service.typeProxy(), TypeProxyEnum::socks);
    // The first entry comes from the save that succeeded, the second from the one that failed:
    // vless was shown during the request and replaced by socks, the value before it, when the
    // error came.
    EXPECT_EQ(shownWhileSaving, (QList<TypeProxyEnum>{TypeProxyEnum::socks, TypeProxyEnum::vless}));
    EXPECT_TRUE(snackBars.isEmpty()) << "the caller decides what to show";
}

TEST_F(SettingsServiceTest, ChangingThePushFlagShowsAtOnceAndAnErrorPutsTheOldOneBack)
{
    QList<bool> shownWhileSaving;
    repository->onCall = [&](const QString &name) {
        if (name == QLatin1String("changePush"))
            shownWhileSaving << service.flagPushNotification();
    };

    EXPECT_TRUE(finish(service.changeFlagPushNotification(true)).has_value());
    EXPECT_TRUE(repository->storedPush);
    EXPECT_TRUE(service.flagPushNotification());

    repository->failing = {QStringLiteral("changePush")};
    EXPECT_FALSE(finish(service.changeFlagPushNotification(false)).has_value());
    EXPECT_TRUE(service.flagPushNotification());
    EXPECT_EQ(shownWhileSaving, (QList<bool>{true, false}));
}

// --- the account ---

// A refused password change says why, in the server's words where it gave any, else in ours; no
// network reads as on every other call.
TEST_F(SettingsServiceTest, ARefusedPasswordChangeSaysWhy)
{
    EXPECT_TRUE(finish(service.updatePassword(QStringLiteral("N3wPassword"))));
    EXPECT_EQ(shared::toBytes(repository->bodies.last()), R"({"password":"N3wPassword"})");
    EXPECT_TRUE(snackBars.isEmpty());

    using shared::RemoteException;
    using shared::RemoteExceptionKind;
    // Builds the answer of a server that refuses with status 422. The map holds what the server
    // said, and the cases differ in which key is filled.
    const auto refusal = [](QVariantMap messages) {
        return RemoteException(RemoteExceptionKind::serverDefined, 422, shared::ServerError(std::move(messages)));
    };
    struct Case {
        const char *name;
        RemoteException error;
        shared::LocaleEnum locale;
        QString shown;
    };
    // The text shown is the server's when it stands under detail or password. A bare code under
    // error is not shown to the user; the app's own sentence takes its place, in the language
    // passed to updatePassword(). A detail of one blank counts as no text.
    const QList<Case> cases{
        {"the server's detail", refusal({{QStringLiteral("detail"), QStringLiteral("Too similar to the e-mail")}}),
         shared::LocaleEnum::en, QStringLiteral("Too similar to the e-mail")},
        {"what the server says about the field",
         refusal({{QStringLiteral("password"), QStringLiteral("Ensure this field has at least 6 characters.")}}),
         shared::LocaleEnum::en, QStringLiteral("Ensure this field has at least 6 characters.")},
        {"only a code: ours", refusal({{QStringLiteral("error"), QStringLiteral("weak_password")}}),
         shared::LocaleEnum::en, QStringLiteral("The server did not accept the new password")},
        {"only a code, in Russian", refusal({{QStringLiteral("error"), QStringLiteral("weak_password")}}),
         shared::LocaleEnum::ru, QStringLiteral("Сервер не принял новый пароль")},
        {"an empty detail: ours", refusal({{QStringLiteral("detail"), QStringLiteral(" ")}}), shared::LocaleEnum::en,
         QStringLiteral("The server did not accept the new password")},
        {"no network", RemoteException(RemoteExceptionKind::noInternet), shared::LocaleEnum::en,
         QStringLiteral("No internet connection")},
    };
    repository->failing = {QStringLiteral("password")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        snackBars.clear();
        repository->passwordRefusal = c.error;
        EXPECT_FALSE(finish(service.updatePassword(QStringLiteral("N3wPassword"), shared::AppLocalizations(c.locale))));
        EXPECT_EQ(snackBars, QStringList{c.shown});
        // The next case's snack bar is not held back by this one's.
        clock->advance(std::chrono::seconds(6));
    }
}

TEST_F(SettingsServiceTest, AFailedAccountDeletionAnswersFalseWithASnackBar)
{
    EXPECT_TRUE(finish(service.deleteUser()));
    EXPECT_TRUE(snackBars.isEmpty());

    // The first deletion has shown that success is silent, so the single snack bar counted below
    // belongs to the failure.
    repository->failing = {QStringLiteral("deleteAccount")};
    EXPECT_FALSE(finish(service.deleteUser()));
    EXPECT_EQ(snackBars.size(), 1);
}

} // namespace
