// SettingsStore over the real settings, main, session, proxy, debug and tickets services, on
// in-memory repositories, a real preferences file for the session's secrets and a fake clock.
// Navigation, snack bars and the browser are journalled.
#include "app/logic/settings/settings_store.h"

#include "app/logic/debug/debug_service.h"
#include "app/debug/tests/fake_debug_settings_repository.h"
#include "app/logic/tests/use_case_set.h"
#include "app/logic/main/main_service.h"
#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session_end/session_end.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/tests/fake_settings_repository.h"
#include "app/logic/settings/tests/settings_use_cases.h"
#include "app/logic/tickets/tests/tickets_fakes.h"
#include "app/logic/tickets/tickets_service.h"
#include "data/auth/auth_remote_data_source.h"
#include "data/auth/auth_repository_impl.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"
#include "domain/usecases/tickets/fetch_tickets_use_case.h"
#include "app/network/network_request_handler.h"
#include "domain/tests/fake_session_repositories.h"
#include "domain/usecases/auth/fetch_is_auth_use_case.h"
#include "domain/usecases/auth/request_logout_use_case.h"
#include "domain/usecases/debug/fetch_debug_settings_use_case.h"
#include "domain/usecases/debug/update_debug_settings_use_case.h"
#include "domain/usecases/session/restore_session_state_use_case.h"
#include "domain/usecases/session/save_session_state_use_case.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/support/fake_clock.h"
#include "testing/support/run_task.h"
#include "app/shell/tests/recording_request_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tervane;
using namespace std::chrono_literals;
using app::PersonalDesktopSettings;
using app::SettingsBloks;
using app::SettingsStore;
using app::SnackBarType;
using domain::AccessIpModel;
using domain::TagsModel;
using shared::Json;
using shared::AppLocalizations;
using shared::LocaleEnum;
using shared::TypeProxyEnum;
using tervane::testing::FakeClock;
using tervane::testing::FakeSettingsRepository;
using tervane::testing::addresses;
using tervane::testing::tagsFrom;

namespace {

const AppLocalizations english(LocaleEnum::en);
const AppLocalizations russian(LocaleEnum::ru);

struct Snack {
    QString text;
    int seconds = 0;
    SnackBarType type = SnackBarType::normal;
    bool operator==(const Snack &) const = default;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { settle(); }
    ~SettingsStoreTest() override
    {
        store.reset();
        settle();
    }

    [[nodiscard]] tervane::testing::UseCaseSet useCases() const
    {
        using namespace domain;
        tervane::testing::UseCaseSet members = settingsUseCases(repository);
        members.fetchIsAuthUseCase = std::make_shared<FetchIsAuthUseCase>(auth);
        // Sign-out erases the real preferences file.
        members.requestLogoutUseCase = std::make_shared<RequestLogoutUseCase>(storedSession);
        members.fetchTicketsUseCase = std::make_shared<FetchTicketsUseCase>(ticketsServer);
        members.restoreSessionStateUseCase = std::make_shared<RestoreSessionStateUseCase>(sessions, auth);
        members.saveSessionStateUseCase = std::make_shared<SaveSessionStateUseCase>(sessions);
        members.fetchDebugSettingsUseCase = std::make_shared<FetchDebugSettingsUseCase>(debugRepository);
        members.updateDebugSettingsUseCase = std::make_shared<UpdateDebugSettingsUseCase>(debugRepository);
        return tervane::testing::UseCaseSet(std::move(members));
    }

    SettingsStore &makeStore(bool isDesktop = true)
    {
        SettingsStore::Dependencies deps;
        deps.mainService = &mainService;
        deps.settingsService = &settingsService;
        deps.checkProxy = [this](QList<domain::CheckProxyModel> entries) {
            return proxyService.checkProxy(std::move(entries));
        };
        deps.checkSpeed = [this](QList<domain::ProxyModel> proxies, shared::TypeProxyEnum protocol) {
            return proxyService.checkSpeed(std::move(proxies), protocol);
        };
        deps.session = &session;
        deps.debugService = &debugService;
        deps.areNotificationsEnabled = [this]() -> QCoro::Task<std::optional<bool>> {
            auto answer = systemPermission;
            co_return answer;
        };
        deps.navigation.go = [this](const QString &path) { journal << QStringLiteral("go ") + path; };
        deps.navigation.push = [this](const QString &path, const QVariant &extra) {
            journal << QStringLiteral("push ") + path;
            pushedExtras << extra.toMap();
        };
        deps.navigation.pushReplacement = [this](const QString &path) { journal << QStringLiteral("replace ") + path; };
        deps.navigation.showSnackBar = [this](const QString &text, int seconds, SnackBarType type) {
            snackBars << Snack{text, seconds, type};
        };
        deps.navigation.openUrl = [this](QString url) -> QCoro::Task<bool> {
            journal << QStringLiteral("open ") + url;
            const bool opens = urlOpens;
            co_return opens;
        };
        deps.clock = clock.get();
        app::SessionEnd::Dependencies end;
        end.settings = &settingsService;
        end.session = &session;
        end.proxies = &proxyService;
        end.stopVpn = stopVpn;
        end.clearOrders = [this] { journal << QStringLiteral("clear orders"); };
        end.clearTickets = [this] { ticketsService.clearData(); };
        end.isBillingAvailable = [] { return true; };
        end.resetBilling = [this]() -> QCoro::Task<> {
            journal << QStringLiteral("reset billing");
            co_return;
        };
        end.go = deps.navigation.go;
        end.showSnackBar = deps.navigation.showSnackBar;
        sessionEnd = std::make_unique<app::SessionEnd>(std::move(end));
        deps.endSession = [this](app::SessionEnd::Destination destination) {
            return sessionEnd->endSession(destination);
        };
        deps.isBillingAvailable = [] { return true; };
        deps.isDesktop = isDesktop;
        deps.version = QStringLiteral("2.4.1");
        store = std::make_unique<SettingsStore>(std::move(deps));
        settle();
        return *store;
    }

    static void settle()
    {
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void finish(QCoro::Task<> task) { tervane::testing::runTaskOnClock(*clock, std::move(task)); }
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        return tervane::testing::runTaskOnClock(*clock, std::move(task));
    }
    void signIn()
    {
        auth->hasToken = true;
        ASSERT_TRUE(finish(preferences->saveLoginInformation(QStringLiteral("user@example.test"), QStringLiteral("s3cret"))));
        ASSERT_TRUE(finish(preferences->saveAccessToken(QStringLiteral("access-token"))));
        ASSERT_TRUE(finish(preferences->saveRefreshToken(QStringLiteral("refresh-token"))));
        finish(session.setAuthenticated());
        finish(mainService.fetchIsAuth());
    }
    void enterGuest() { finish(session.enterGuestMode()); }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeSettingsRepository> repository = std::make_shared<FakeSettingsRepository>(clock);
    std::shared_ptr<tervane::testing::FakeAuthRepository> auth = std::make_shared<tervane::testing::FakeAuthRepository>();
    std::shared_ptr<tervane::testing::FakeSessionRepository> sessions =
        std::make_shared<tervane::testing::FakeSessionRepository>();
    std::shared_ptr<tervane::testing::FakeDebugSettingsRepository> debugRepository =
        std::make_shared<tervane::testing::FakeDebugSettingsRepository>();

    // The session's secrets in a real preferences file; its writes can be made to fail.
    QTemporaryDir preferencesDir;
    QString preferencesFile = preferencesDir.filePath(QStringLiteral("preferences.json"));
    std::shared_ptr<data::KeyValueStore> keyValues = std::make_shared<data::KeyValueStore>(preferencesFile);
    std::shared_ptr<data::AppPreferences> preferences = std::make_shared<data::AppPreferences>(
        keyValues, std::make_shared<data::EncryptedStore>(keyValues, std::make_shared<data::KeyFileStorage>(
                                                                         preferencesDir.filePath(QStringLiteral("key")))));
    // The local database's per-proxy protocol choices, which sign-out forgets after the secrets;
    // it can be made to fail as a locked database does.
    struct ProxyTypeChoices {
        bool locked = false;
        int deletions = 0;
        QCoro::Task<> deleteAll()
        {
            if (locked)
                throw std::runtime_error("database is locked");
            ++deletions;
            co_return;
        }
    };
    std::shared_ptr<ProxyTypeChoices> proxyTypes = std::make_shared<ProxyTypeChoices>();
    std::shared_ptr<domain::AuthRepository> storedSession = std::make_shared<data::AuthRepositoryImpl>(
        std::make_shared<data::AuthRemoteDataSource>(nullptr, preferences,
                                                     [types = proxyTypes] { return types->deleteAll(); }));
    std::shared_ptr<tervane::testing::tickets::ScriptedTickets> ticketsServer =
        std::make_shared<tervane::testing::tickets::ScriptedTickets>(clock);

    [[nodiscard]] QByteArray preferencesBytes() const
    {
        QFile file(preferencesFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the services that report through it; the list it fills comes later.
    std::shared_ptr<app::NetworkRequestHandler> requests =
        tervane::testing::recordingRequestHandler(clock.get(), errorSnackBars);
    app::SettingsService settingsService{requests, useCases()};
    app::TicketsService ticketsService{requests, useCases()};
    app::MainService mainService{useCases(), [](const QUrl &) { return true; }};
    app::SessionService session{useCases()};
    app::ProxyService proxyService{requests, useCases(), clock};
    app::DebugService debugService{useCases(), std::make_shared<shared::RuntimeFlavor>()};

    std::optional<bool> systemPermission;
    bool urlOpens = true;
    QStringList journal;
    QList<QVariantMap> pushedExtras;
    QList<Snack> snackBars;
    QStringList errorSnackBars;
    // The running VPN's stop, when a test has one.
    std::function<QCoro::Task<bool>()> stopVpn;
    std::unique_ptr<app::SessionEnd> sessionEnd;
    std::unique_ptr<SettingsStore> store;
};

// --- mirror ----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, MirrorsTheServiceAndSharesItsLists)
{
    repository->accessIps = addresses(3);
    repository->tags = tagsFrom(2);
    repository->storedProtocol = QStringLiteral("SOCKS5");
    SettingsStore &s = makeStore();
    EXPECT_EQ(s.version(), QStringLiteral("2.4.1"));
    EXPECT_EQ(s.user(), domain::UserModel());
    EXPECT_TRUE(s.isMoreAccessip());

    QSignalSpy initFlag(&s, &SettingsStore::isInitUserChanged);
    QSignalSpy listChanged(&s, &SettingsStore::accessIpListChanged);
    signIn();
    finish(settingsService.init());
    EXPECT_EQ(initFlag.count(), 2); // on, then off
    EXPECT_FALSE(s.isInitUser());
    EXPECT_TRUE(s.isAuth());
    EXPECT_EQ(s.user(), repository->user);
    EXPECT_EQ(s.settings(), repository->settings);
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::socks);
    EXPECT_EQ(s.accessIpList(), repository->accessIps);
    EXPECT_EQ(s.tagsList(), repository->tags);
    EXPECT_FALSE(s.isMoreAccessip());
    EXPECT_FALSE(s.isMoreTags());

    // A deletion in the service reaches the store's list at once.
    listChanged.clear();
    EXPECT_TRUE(finish(s.deleteAccessIPAsync(2)));
    EXPECT_EQ(s.accessIpList(), (QList<AccessIpModel>{repository->accessIps[0], repository->accessIps[2]}));
    EXPECT_EQ(listChanged.count(), 1);
}

TEST_F(SettingsStoreTest, PushFlagNeedsTheSystemPermissionAsWellAsThePreference)
{
    struct Case {
        const char *name;
        std::optional<bool> system;
        bool stored;
        bool shown;
    };
    const Case cases[] = {
        {"no answer keeps the permission as granted", std::nullopt, true, true},
        {"system allows, preference on", true, true, true},
        {"system refuses, preference on", false, true, false},
        {"system allows, preference off", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        systemPermission = c.system;
        repository->storedPush = c.stored;
        finish(settingsService.fetchFlagPushNotification());
        SettingsStore &s = makeStore();
        EXPECT_EQ(s.flagPushNotification(), c.shown);
        EXPECT_EQ(s.systemNotificationsEnabled(), c.system.value_or(true));
    }

    // A resume that finds the permission withdrawn turns the flag off at once.
    systemPermission = true;
    repository->storedPush = true;
    finish(settingsService.fetchFlagPushNotification());
    SettingsStore &s = makeStore();
    ASSERT_TRUE(s.flagPushNotification());
    systemPermission = false;
    finish(s.syncNotificationPermission());
    EXPECT_FALSE(s.flagPushNotification());
}

TEST_F(SettingsStoreTest, DisposedStoreStopsMirroringAndIgnoresInputs)
{
    SettingsStore &s = makeStore();
    s.setTagControllerText(QStringLiteral("work"));
    s.disposeControllers();
    s.setTagControllerText(QStringLiteral("home"));
    finish(settingsService.fetchUser());
    EXPECT_EQ(s.user(), domain::UserModel());
    EXPECT_EQ(s.tagControllerText(), QStringLiteral("work"));
}

// --- blocks ----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, VisibleBlocksFollowTheSessionAndDeveloperMode)
{
    using B = SettingsBloks;
    const QList<B> signedIn{B::partnerProgram, B::typeProxy, B::settingsNotifications, B::acceptIp, B::tags,
                            B::faq,           B::feedback,  B::language};
    struct Case {
        const char *name;
        bool guest;
        bool developer;
        QList<B> blocks;
    };
    const Case cases[] = {
        {"signed in", false, false, signedIn + QList<B>{B::morePossibilities}},
        {"signed in, developer mode", false, true, signedIn + QList<B>{B::logs, B::morePossibilities}},
        {"guest", true, false, {B::faq, B::language, B::login, B::morePossibilities}},
        {"guest, developer mode", true, true, {B::faq, B::language, B::logs, B::login, B::morePossibilities}},
    };
    SettingsStore &s = makeStore();
    QSignalSpy changed(&s, &SettingsStore::visibleVerticalBlocksChanged);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.guest)
            enterGuest();
        else
            signIn();
        finish(debugService.updateIsEnabled(c.developer));
        EXPECT_EQ(s.visibleVerticalBlocks(), c.blocks);
        EXPECT_EQ(s.isGuest(), c.guest);
    }
    EXPECT_GE(changed.count(), 3);
}

TEST_F(SettingsStoreTest, DefaultBlocksForGuestsAndSignedInUsers)
{
    SettingsStore &s = makeStore();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::typeProxy);
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::account);

    enterGuest();
    s.selectDefaultSettingsBlock();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::faq);
    EXPECT_EQ(s.selectedBlockRoute(), QStringLiteral("/faq")) << "the side bar opens the block's route";
    signIn();
    s.selectDefaultSettingsBlock();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::partnerProgram);
    EXPECT_EQ(s.selectedBlockRoute(), QStringLiteral("/partner_program"));

    s.selectDefaultPersonalBlock();
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::operations);
    s.clearSelectedPersonalBlock();
    EXPECT_FALSE(s.selectedPersonalBlock().has_value());
}

TEST_F(SettingsStoreTest, OpeningABlockNavigatesByTheFormFactor)
{
    struct Case {
        const char *name;
        bool desktop;
        QString context;
        SettingsBloks block;
        QString expected;
        bool withState;
    };
    const Case cases[] = {
        {"phone nests under the settings page", false, QStringLiteral("/settings"), SettingsBloks::tags,
         QStringLiteral("push /tags"), false},
        {"phone nests under a deeper page", false, QStringLiteral("/home/settings/about"), SettingsBloks::acceptIp,
         QStringLiteral("push /home/about/accept_ip"), false},
        {"desktop takes the path as it is", true, QStringLiteral("/home/about"), SettingsBloks::tags,
         QStringLiteral("push /tags"), false},
        {"the check result carries its state", true, QString(), SettingsBloks::resultCheckProxy,
         QStringLiteral("push /result_check_proxy"), true},
        {"the desktop's check results open under their checker", true, QStringLiteral("/check_proxy"),
         SettingsBloks::resultCheckProxy, QStringLiteral("push /check_proxy/result_check_proxy"), true},
        {"the desktop's speed results open under the speed test", true, QStringLiteral("/check_speed"),
         SettingsBloks::resultCheckSpeed, QStringLiteral("push /check_speed/result_check_speed"), false},
        {"signing in replaces the page", true, QString(), SettingsBloks::login, QStringLiteral("replace /login"), false},
        {"the web site goes to the browser", false, QStringLiteral("/settings"), SettingsBloks::morePossibilities,
         QStringLiteral("open ") + app::info(SettingsBloks::morePossibilities).path, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        pushedExtras.clear();
        SettingsStore &s = makeStore(c.desktop);
        s.openSelectedBlocks(c.context, c.block);
        settle();
        EXPECT_EQ(s.selectedBlock(), c.block);
        EXPECT_EQ(journal, QStringList{c.expected});
        if (c.expected.startsWith(u"push")) {
            ASSERT_EQ(pushedExtras.size(), 1);
            const QVariantMap expectedExtra =
                c.withState ? QVariantMap{{QStringLiteral("withState"), true}} : QVariantMap{};
            EXPECT_EQ(pushedExtras[0], expectedExtra);
        }
    }
    EXPECT_TRUE(app::info(SettingsBloks::morePossibilities).path.startsWith(u"https://"));
}

TEST_F(SettingsStoreTest, PersonalBlocksOpenPagesOrOnlySelect)
{
    SettingsStore &s = makeStore(false);
    s.openSelectedPersonalBlocks(QStringLiteral("/settings"), PersonalDesktopSettings::operations);
    s.openSelectedPersonalBlocks(QStringLiteral("/settings"), PersonalDesktopSettings::account);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("push /operations"), QStringLiteral("push /account")}));
    for (const auto row : {PersonalDesktopSettings::logout, PersonalDesktopSettings::deleteAccount}) {
        s.openSelectedPersonalBlocks(QStringLiteral("/settings"), row);
        EXPECT_EQ(s.selectedPersonalBlock(), row);
    }
    EXPECT_EQ(journal.size(), 2);
}

TEST_F(SettingsStoreTest, BlockTitlesInBothLanguages)
{
    SettingsStore &s = makeStore();
    EXPECT_EQ(s.blockTitle(SettingsBloks::acceptIp, QStringLiteral("en")), QStringLiteral("Allowed IPs"));
    EXPECT_EQ(s.blockTitle(SettingsBloks::acceptIp, QStringLiteral("ru")), QStringLiteral("Разрешенные IP"));
    EXPECT_EQ(s.blockTitle(SettingsBloks::partnerProgram, QStringLiteral("en")), QStringLiteral("Partner program 10%"));
    // The developer block keeps its Russian title everywhere.
    EXPECT_EQ(s.blockTitle(SettingsBloks::logs, QStringLiteral("en")), QStringLiteral("Логи"));
    EXPECT_EQ(s.personalBlockTitle(PersonalDesktopSettings::deleteAccount, QStringLiteral("ru")),
              QStringLiteral("Удалить аккаунт"));
    EXPECT_EQ(s.personalBlockTitle(PersonalDesktopSettings::operations, QStringLiteral("en")),
              QStringLiteral("History of operations"));
    EXPECT_EQ(s.blockIcon(SettingsBloks::checkSpeed), QStringLiteral("assets/icons/speedometr.svg"));
    EXPECT_EQ(s.blockDesktopIcon(SettingsBloks::tags), QStringLiteral("assets/icons/arrowRigthDesktop.svg"));
    EXPECT_EQ(s.visiblePersonalBlocksValue().size(), 4);
}

// --- addresses and tags ----------------------------------------------------------------------

TEST_F(SettingsStoreTest, SearchesCopyTheLoadedListOrAskWithTheQueryOnly)
{
    repository->accessIps = addresses(5);
    repository->tags = tagsFrom(3);
    SettingsStore &s = makeStore();
    finish(settingsService.fetchAccessIp());
    finish(settingsService.fetchTags());
    const qsizetype requestsBefore = repository->accessIpQueries.size();

    finish(s.setSearchAccessipAsync(QString()));
    EXPECT_EQ(s.searchAccessips(), s.accessIpList());
    EXPECT_EQ(repository->accessIpQueries.size(), requestsBefore);

    finish(s.setSearchAccessipAsync(QStringLiteral("addr-4")));
    EXPECT_EQ(s.searchAccessips(), QList<AccessIpModel>{repository->accessIps[3]});
    ASSERT_EQ(repository->accessIpQueries.size(), requestsBefore + 1);
    Json onlyQuery = Json::object();
    onlyQuery["query"] = "addr-4";
    EXPECT_EQ(repository->accessIpQueries.last(), onlyQuery);
    EXPECT_EQ(s.accessIpList().size(), 5);

    finish(s.setSearchTagsAsync(QStringLiteral("tag-2")));
    EXPECT_EQ(s.searchTags(), QList<TagsModel>{repository->tags[1]});
    EXPECT_EQ(s.tagsList().size(), 3);
}

TEST_F(SettingsStoreTest, AnOlderSearchAnsweringLateDoesNotReplaceANewerOne)
{
    repository->accessIps = addresses(5);
    SettingsStore &s = makeStore();
    finish(settingsService.fetchAccessIp());
    repository->pageDelay = 500ms;
    auto slow = s.setSearchAccessipAsync(QStringLiteral("addr-1"));
    repository->pageDelay = 0ms;
    finish(s.setSearchAccessipAsync(QString()));
    finish(std::move(slow));
    EXPECT_EQ(s.searchAccessips(), repository->accessIps);
}

TEST_F(SettingsStoreTest, PagingRefusesASecondLoadAndStopsAtTheEnd)
{
    repository->accessIps = addresses(150);
    SettingsStore &s = makeStore();
    repository->pageDelay = 100ms;
    auto first = s.loadAccessipsAsync();
    EXPECT_TRUE(s.isLoadingPaginationAccessip());
    finish(s.loadAccessipsAsync());
    finish(std::move(first));
    EXPECT_EQ(repository->accessIpQueries.size(), 1);
    EXPECT_FALSE(s.isLoadingPaginationAccessip());
    EXPECT_TRUE(s.isMoreAccessip());

    finish(s.loadAccessipsAsync());
    EXPECT_EQ(s.accessIpList().size(), 150);
    EXPECT_FALSE(s.isMoreAccessip());
    finish(s.loadAccessipsAsync());
    EXPECT_EQ(repository->accessIpQueries.size(), 2);

    repository->tags = tagsFrom(1);
    finish(s.loadTagsAsync());
    finish(s.loadTagsAsync());
    EXPECT_EQ(repository->tagQueries.size(), 1);
    EXPECT_FALSE(s.isLoadingPaginationTags());
}

// Adding a tag while scrolled down the list empties it and loads it again from the start; the
// emptied list asks for its next page at once, which must wait for that first page: every tag
// shows once, none is skipped.
TEST_F(SettingsStoreTest, AnAddWhileScrolledShowsEveryTagOnce)
{
    repository->tags = tagsFrom(249);
    SettingsStore &s = makeStore();
    finish(settingsService.fetchTags());
    finish(s.loadTagsAsync());
    ASSERT_EQ(s.tagsList().size(), 200);
    ASSERT_TRUE(s.isMoreTags());

    repository->pageDelay = 100ms;
    repository->tags << TagsModel{.id = 250, .value = QStringLiteral("new"), .color = shared::TagsColor::red};
    finish(s.createTegAsync(QStringLiteral("new"), shared::TagsColor::red, english));
    ASSERT_TRUE(s.tagsList().isEmpty()) << "the reload has emptied the list and waits for its first page";
    const qsizetype asked = repository->tagQueries.size();
    finish(s.loadTagsAsync());
    EXPECT_EQ(repository->tagQueries.size(), asked) << "no second page 0 while the first is on its way";
    EXPECT_FALSE(s.isLoadingPaginationTags());
    clock->advance(100ms);
    settle();
    ASSERT_EQ(s.tagsList().size(), 100);

    for (int page = 0; page < 5 && s.isMoreTags(); ++page)
        finish(s.loadTagsAsync());
    QSet<qint64> ids;
    for (const TagsModel &tag : s.tagsList())
        ids.insert(tag.id);
    EXPECT_EQ(s.tagsList().size(), 250);
    EXPECT_EQ(ids.size(), 250);
}

// A failed first page of either list is known as failed (not as an empty list) until a retry
// brings it; the retry asks from offset 0 with the paging flag raised, once at a time.
TEST_F(SettingsStoreTest, AFailedFirstPageOfTagsOrAddressesIsKnownAsFailedUntilARetryBringsIt)
{
    repository->tags = tagsFrom(120);
    repository->accessIps = addresses(30);
    repository->failing = {QStringLiteral("tags"), QStringLiteral("accessips")};
    SettingsStore &s = makeStore();
    finish(settingsService.init());
    EXPECT_TRUE(s.isTagsLoadFailed());
    EXPECT_TRUE(s.isAccessipLoadFailed());
    EXPECT_TRUE(errorSnackBars.isEmpty()) << "the first load shows no snack bar: the screens show the error";

    repository->failing.clear();
    repository->pageDelay = 100ms;
    auto retryTags = s.retryTagsAsync();
    EXPECT_TRUE(s.isLoadingPaginationTags());
    EXPECT_TRUE(s.isTagsLoadFailed()) << "the error stays, busy, until the answer";
    finish(s.retryTagsAsync());
    finish(std::move(retryTags));
    EXPECT_FALSE(s.isTagsLoadFailed());
    EXPECT_FALSE(s.isLoadingPaginationTags());
    EXPECT_EQ(s.tagsList().size(), 100);
    EXPECT_EQ(repository->tagQueries.last()["offset"], 0);
    EXPECT_EQ(repository->tagQueries.size(), 2) << "one retry at a time";

    finish(s.retryAccessipsAsync());
    EXPECT_FALSE(s.isAccessipLoadFailed());
    EXPECT_EQ(s.accessIpList().size(), 30);

    // A failed next page is no failed first load; sign-out forgets one.
    repository->failing = {QStringLiteral("tags"), QStringLiteral("accessips")};
    finish(s.loadTagsAsync());
    EXPECT_FALSE(s.isTagsLoadFailed());
    finish(s.retryAccessipsAsync());
    EXPECT_TRUE(s.isAccessipLoadFailed());
    settingsService.clearData();
    EXPECT_FALSE(s.isAccessipLoadFailed());
}

TEST_F(SettingsStoreTest, AddingWaitsASecondThenAnnouncesTheEntryInTheViewsLanguage)
{
    struct Case {
        AppLocalizations l10n;
        QString message;
    };
    const Case cases[] = {{english, QStringLiteral("10.0.0.1 successfully added")},
                          {russian, QStringLiteral("10.0.0.1 успешно добавлен")}};
    SettingsStore &s = makeStore();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        snackBars.clear();
        repository->calls.clear();
        s.setAccessIpControllerText(QStringLiteral("10.0.0.1"));
        auto task = s.createAccessIPAsync(QStringLiteral("10.0.0.1"), c.l10n);
        EXPECT_TRUE(s.isLoadingAddIP());
        clock->advance(999ms);
        settle();
        EXPECT_FALSE(repository->calls.contains(QStringLiteral("createAccessIp")));
        finish(std::move(task));
        EXPECT_TRUE(repository->calls.contains(QStringLiteral("createAccessIp")));
        EXPECT_EQ(snackBars, QList<Snack>{(Snack{c.message, 3, SnackBarType::success})});
        EXPECT_TRUE(s.accessIpControllerText().isEmpty());
        EXPECT_FALSE(s.isLoadingAddIP());
    }
    Json body = Json::object();
    body["value"] = "10.0.0.1";
    body["name"] = "";
    EXPECT_EQ(repository->bodies.last(), body);
}

TEST_F(SettingsStoreTest, FailedAddingKeepsTheTextAndShowsOnlyTheHandlersError)
{
    repository->failing.insert(QStringLiteral("createTag"));
    SettingsStore &s = makeStore();
    s.setTagControllerText(QStringLiteral("work"));
    s.selectedColor(shared::TagsColor::red);
    finish(s.createTegAsync(QStringLiteral("work"), shared::TagsColor::red, english));
    EXPECT_EQ(s.tagControllerText(), QStringLiteral("work"));
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(errorSnackBars.size(), 1);
    EXPECT_FALSE(s.isLoadingAddTag());
    EXPECT_EQ(s.tagColorSelected(), shared::TagsColor::red);
    EXPECT_EQ(repository->bodies.last()["color"], "red");

    repository->failing.clear();
    finish(s.createTegAsync(QStringLiteral("work"), shared::TagsColor::red, russian));
    EXPECT_EQ(snackBars, QList<Snack>{(Snack{QStringLiteral("work успешно добавлен"), 3, SnackBarType::success})});
    EXPECT_TRUE(s.tagControllerText().isEmpty());
}

TEST_F(SettingsStoreTest, TagDeletionResolvesASecondAfterItsRequestAddressDeletionAtOnce)
{
    repository->accessIps = addresses(2);
    repository->tags = tagsFrom(2);
    SettingsStore &s = makeStore();
    finish(settingsService.fetchAccessIp());
    finish(settingsService.fetchTags());

    bool addressDone = false;
    {
        auto task = [](SettingsStore &store, bool &done) -> QCoro::Task<> {
            co_await store.deleteAccessIPAsync(1);
            done = true;
        }(s, addressDone);
        settle();
        EXPECT_TRUE(addressDone);
        finish(std::move(task));
    }

    bool tagDone = false;
    auto task = [](SettingsStore &store, bool &done) -> QCoro::Task<> {
        co_await store.deleteTegAsync(1);
        done = true;
    }(s, tagDone);
    settle();
    EXPECT_EQ(s.tagsList(), QList<TagsModel>{repository->tags[1]});
    clock->advance(999ms);
    settle();
    EXPECT_FALSE(tagDone);
    clock->advance(1ms);
    settle();
    EXPECT_TRUE(tagDone);
    finish(std::move(task));

    repository->failing.insert(QStringLiteral("deleteAccessIp"));
    EXPECT_FALSE(finish(s.deleteAccessIPAsync(2)));
    EXPECT_EQ(s.accessIpList().size(), 1);
}

// A chip's "×" pressed twice while its deletion runs sends one deletion: the chip stays busy until
// the answer, and another chip's "×" is not held up by it.
TEST_F(SettingsStoreTest, ADoubleCrossOnAChipSendsOneDeletion)
{
    repository->accessIps = addresses(2);
    repository->tags = tagsFrom(2);
    SettingsStore &s = makeStore();
    finish(settingsService.fetchAccessIp());
    finish(settingsService.fetchTags());
    repository->deleteDelay = 500ms;

    struct Case {
        const char *name;
        std::function<QCoro::Task<bool>(qint64)> remove;
        std::function<QStringList()> busy;
        std::function<qsizetype()> left;
    };
    const QList<Case> cases{
        {"a tag", [&s](qint64 id) { return s.deleteTegAsync(id); }, [&s] { return s.deletingTagIds(); },
         [&s] { return s.tagsList().size(); }},
        {"an allowed address", [&s](qint64 id) { return s.deleteAccessIPAsync(id); },
         [&s] { return s.deletingAccessIpIds(); }, [&s] { return s.accessIpList().size(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        repository->deletedIds.clear();
        auto first = c.remove(1);
        settle();
        EXPECT_EQ(c.busy(), QStringList{QStringLiteral("1")});
        EXPECT_FALSE(finish(c.remove(1))) << "the second tap sends nothing";
        auto other = c.remove(2);
        settle();
        EXPECT_EQ(c.busy(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        clock->advance(500ms);
        settle();
        EXPECT_TRUE(c.busy().isEmpty()) << "busy until the answer, not through the pause after it";
        clock->advance(1s);
        EXPECT_TRUE(finish(std::move(first)));
        EXPECT_TRUE(finish(std::move(other)));
        EXPECT_EQ(repository->deletedIds, (QList<qint64>{1, 2}));
        EXPECT_EQ(c.left(), 0);
    }
    EXPECT_TRUE(errorSnackBars.isEmpty()) << "no \"Not found\" after a successful deletion";
}

TEST_F(SettingsStoreTest, FetchingTagsAppendsAndRaisesItsFlag)
{
    repository->tags = tagsFrom(2);
    SettingsStore &s = makeStore();
    repository->pageDelay = 10ms;
    auto task = s.fetchTagsAsync();
    EXPECT_TRUE(s.isLoadingTags());
    finish(std::move(task));
    EXPECT_FALSE(s.isLoadingTags());
    EXPECT_EQ(s.tagsList(), repository->tags);
}

TEST_F(SettingsStoreTest, TheTagsScreenOpenedDuringTheFirstLoadAsksNoSecondFirstPage)
{
    repository->tags = tagsFrom(3);
    repository->pageDelay = 10ms;
    SettingsStore &s = makeStore();
    auto init = settingsService.init();
    ASSERT_TRUE(s.isInitUser());
    // The screen opens on an empty list while the session's first load runs.
    auto opened = s.fetchTagsAsync();
    finish(std::move(opened));
    finish(std::move(init));
    EXPECT_EQ(repository->tagQueries.size(), 1);
    EXPECT_EQ(s.tagsList(), repository->tags) << "no chip twice";

    // Outside the first load the screen's request goes out.
    finish(s.fetchTagsAsync());
    EXPECT_EQ(repository->tagQueries.size(), 2);
}

// --- account ---------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, PasswordChangeAnnouncesSuccessTwoSecondsAfterTheAnswer)
{
    SettingsStore &s = makeStore();
    for (const auto &[l10n, text] : {std::pair{english, QStringLiteral("Password updated!")},
                                     std::pair{russian, QStringLiteral("Пароль обновлен!")}}) {
        snackBars.clear();
        auto task = s.updatePasswordAsync(QStringLiteral("N3wPassword"), l10n);
        clock->advance(1999ms);
        settle();
        EXPECT_TRUE(snackBars.isEmpty());
        clock->advance(1ms);
        settle();
        EXPECT_EQ(snackBars, QList<Snack>{(Snack{text, 3, SnackBarType::success})});
        finish(std::move(task));
    }

    // A refusal is said at once, in the page's language when the server gave no words; no success.
    snackBars.clear();
    repository->failing.insert(QStringLiteral("password"));
    repository->passwordRefusal = shared::RemoteException(
        shared::RemoteExceptionKind::serverDefined, 400,
        shared::ServerError(QVariantMap{{QStringLiteral("error"), QStringLiteral("weak_password")}}));
    finish(s.updatePasswordAsync(QStringLiteral("N3wPassword"), russian));
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(errorSnackBars, QStringList{QStringLiteral("Сервер не принял новый пароль")});
}

TEST_F(SettingsStoreTest, PasswordChangeReportsItsEndAndWhetherThePasswordChanged)
{
    SettingsStore &s = makeStore();
    QSignalSpy finished(&s, &SettingsStore::updatePasswordFinished);
    auto task = s.updatePasswordAsync(QStringLiteral("N3wPassword"), english);
    clock->advance(1999ms);
    settle();
    // The page keeps its fields until the whole change, pause included, has ended.
    EXPECT_EQ(finished.count(), 0);
    clock->advance(1ms);
    settle();
    finish(std::move(task));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.last().first().toBool());

    // A refusal ends at once and keeps the fields.
    repository->failing.insert(QStringLiteral("password"));
    finish(s.updatePasswordAsync(QStringLiteral("N3wPassword"), english));
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(finished.last().first().toBool());
}

TEST_F(SettingsStoreTest, FetchUserRaisesItsFlagAndFillsTheUser)
{
    SettingsStore &s = makeStore();
    QSignalSpy loading(&s, &SettingsStore::isLoadingUserChanged);
    finish(s.fetchUserAsync());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(s.isLoadingUser());
    EXPECT_EQ(s.user(), repository->user);
}

TEST_F(SettingsStoreTest, GuestSignOutOnlyGoesToSignIn)
{
    enterGuest();
    SettingsStore &s = makeStore();
    finish(s.logOutRequestAsync());
    settle();
    EXPECT_EQ(journal, QStringList{QStringLiteral("go /login")});
    EXPECT_TRUE(session.isGuest());
}

TEST_F(SettingsStoreTest, SignOutAndAccountDeletionEndTheSessionTheSameWay)
{
    // Sign-out, and opening the mail client after the deletion mail (opened or not).
    const std::vector<std::function<void(SettingsStore &)>> ways = {
        [this](SettingsStore &s) { finish(s.logOutRequestAsync()); },
        [this](SettingsStore &s) {
            urlOpens = true;
            finish(s.deleteAccountAsync());
            ASSERT_TRUE(s.isAccountDeletionEmailSent());
            finish(s.openEmailAfterAccountDeletionAsync());
            EXPECT_FALSE(s.isAccountDeletionEmailSent());
        },
        [this](SettingsStore &s) {
            urlOpens = false;
            finish(s.openEmailAfterAccountDeletionAsync());
        },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        journal.clear();
        repository->accessIps = addresses(2);
        ticketsServer->tickets = {tervane::testing::tickets::ticket(7)};
        signIn();
        finish(settingsService.init());
        finish(ticketsService.init());
        ASSERT_EQ(ticketsService.tickets().size(), 1);
        SettingsStore &s = makeStore();
        ASSERT_EQ(s.accessIpList().size(), 2);

        ways[way](s);
        settle();
        EXPECT_EQ(session.sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(sessions->stored, domain::SessionState::unauthorized) << "the next start stays signed out";
        const QByteArray stored = preferencesBytes();
        for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
            EXPECT_FALSE(stored.contains(secret)) << secret;
        EXPECT_TRUE(ticketsService.tickets().isEmpty());
        EXPECT_TRUE(s.accessIpList().isEmpty());
        EXPECT_EQ(s.user(), domain::UserModel());
        EXPECT_EQ(journal.mid(journal.size() - 3), (QStringList{QStringLiteral("clear orders"),
                                                                QStringLiteral("go /login"),
                                                                QStringLiteral("reset billing")}));
        EXPECT_TRUE(snackBars.isEmpty());
    }
}

TEST_F(SettingsStoreTest, ASignOutThatCannotEraseTheSecretsSaysSo)
{
    signIn();
    SettingsStore &s = makeStore();
    keyValues->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    finish(s.logOutRequestAsync());
    settle();
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars[0].type, SnackBarType::error);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Not all of the account's data could be erased from this device"));
    // The session ends all the same.
    EXPECT_EQ(session.sessionState(), domain::SessionState::unauthorized);
    EXPECT_TRUE(journal.contains(QStringLiteral("go /login")));
}

TEST_F(SettingsStoreTest, ASignOutWithAFailingLocalDatabaseStillErasesTheSecretsAndSaysSo)
{
    signIn();
    SettingsStore &s = makeStore();
    proxyTypes->locked = true;
    finish(s.logOutRequestAsync());
    settle();
    const QByteArray stored = preferencesBytes();
    for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
        EXPECT_FALSE(stored.contains(secret)) << secret << " outlived a failing database";
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars[0].type, SnackBarType::error);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Not all of the account's data could be erased from this device"));
    EXPECT_EQ(session.sessionState(), domain::SessionState::unauthorized);
    EXPECT_TRUE(journal.contains(QStringLiteral("go /login")));
}

TEST_F(SettingsStoreTest, TheSessionEndsAfterTheVpnHasStoppedAndEvenWhenItCannot)
{
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "the VPN stops" : "the VPN cannot be stopped");
        journal.clear();
        snackBars.clear();
        bool sessionKeptUntilStopped = false;
        stopVpn = [this, stops, &sessionKeptUntilStopped]() -> QCoro::Task<bool> {
            journal << QStringLiteral("stop vpn");
            sessionKeptUntilStopped = preferencesBytes().contains("TervaneAccessToken") && session.isAuthenticated();
            co_return stops;
        };
        signIn();
        SettingsStore &s = makeStore();
        finish(s.logOutRequestAsync());
        settle();
        ASSERT_FALSE(journal.isEmpty());
        EXPECT_EQ(journal.first(), QStringLiteral("stop vpn")) << "before anything of the session goes";
        EXPECT_TRUE(sessionKeptUntilStopped);
        const QByteArray stored = preferencesBytes();
        for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
            EXPECT_FALSE(stored.contains(secret)) << secret;
        EXPECT_EQ(session.sessionState(), domain::SessionState::unauthorized);
        if (stops) {
            EXPECT_TRUE(snackBars.isEmpty());
        } else {
            ASSERT_EQ(snackBars.size(), 1);
            EXPECT_EQ(snackBars[0].text, QStringLiteral("The VPN could not be turned off on signing out"));
        }
    }
    stopVpn = {};
}

TEST_F(SettingsStoreTest, AnswersLandingAfterSignOutStoreAndShowNothing)
{
    struct Case {
        const char *name;
        // Starts the request whose answer is late.
        std::function<QCoro::Task<>(SettingsStore &)> request;
    };
    const std::vector<Case> cases = {
        {"the user", [this](SettingsStore &) -> QCoro::Task<> { co_await settingsService.fetchUser(); }},
        {"the session's first load (addresses and tags)",
         [this](SettingsStore &) -> QCoro::Task<> { co_await settingsService.init(); }},
        {"a password change",
         [](SettingsStore &s) -> QCoro::Task<> {
             co_await s.updatePasswordAsync(QStringLiteral("N3wPassword"), AppLocalizations(LocaleEnum::en));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackBars.clear();
        repository->accessIps = addresses(2);
        repository->tags = tagsFrom(2);
        repository->answerDelay = 1s;
        repository->pageDelay = 1s;
        signIn();
        SettingsStore &s = makeStore();
        bool answered = false;
        [](QCoro::Task<> late, bool *done) -> QCoro::Task<> {
            co_await std::move(late);
            *done = true;
        }(c.request(s), &answered);
        settle();
        ASSERT_FALSE(answered);

        finish(s.logOutRequestAsync());
        ASSERT_FALSE(answered) << "the answer is still on its way";
        clock->advance(10s);
        settle();
        clock->advance(10s);
        settle();
        ASSERT_TRUE(answered);
        EXPECT_EQ(s.user(), domain::UserModel());
        EXPECT_EQ(settingsService.user(), domain::UserModel());
        EXPECT_TRUE(s.accessIpList().isEmpty());
        EXPECT_TRUE(s.tagsList().isEmpty());
        EXPECT_TRUE(snackBars.isEmpty()) << snackBars.value(0).text.toStdString();
        EXPECT_FALSE(preferencesBytes().contains("TervanePasswordUser"));
    }

    // The next session's first load holds each entry once, whatever the old load still had on
    // its way.
    repository->answerDelay = 0ms;
    signIn();
    SettingsStore &s = makeStore();
    const auto old = [this]() -> QCoro::Task<> { co_await settingsService.init(); };
    repository->pageDelay = 1s;
    bool oldDone = false;
    [](QCoro::Task<> late, bool *done) -> QCoro::Task<> {
        co_await std::move(late);
        *done = true;
    }(old(), &oldDone);
    settle();
    finish(s.logOutRequestAsync());
    signIn();
    SettingsStore &next = makeStore();
    repository->pageDelay = 0ms;
    finish(settingsService.init());
    clock->advance(10s);
    settle();
    ASSERT_TRUE(oldDone);
    EXPECT_EQ(next.accessIpList(), repository->accessIps);
    EXPECT_EQ(next.tagsList(), repository->tags);
}

TEST_F(SettingsStoreTest, AccountDeletionEndsTheSessionOnceTheServerAcceptsIt)
{
    // However the e-mail-sent dialog then closes, or though it never shows.
    struct Case {
        const char *name;
        // The sheet was closed while the request ran.
        bool sheetClosedEarly;
        // What happens after the answer; the session has ended before it.
        std::function<void(SettingsStore &)> then;
        bool signInPage;
    };
    const std::vector<Case> cases = {
        {"Open email", false, [this](SettingsStore &s) { finish(s.openEmailAfterAccountDeletionAsync()); }, true},
        {"the dialog closed otherwise", false, [](SettingsStore &s) { s.leaveAfterAccountDeletion(); }, true},
        {"the sheet closed with Escape while the request ran", true, [](SettingsStore &) {}, true},
        {"the program quit while the dialog showed", false, [](SettingsStore &) {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        signIn();
        SettingsStore &s = makeStore();
        repository->onCall = [&s, &c](const QString &name) {
            if (name == QStringLiteral("deleteAccount") && c.sheetClosedEarly)
                s.leaveAfterAccountDeletion();
        };
        finish(s.deleteAccountAsync());
        settle();
        repository->onCall = {};
        EXPECT_EQ(session.sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(sessions->stored, domain::SessionState::unauthorized);
        const QByteArray stored = preferencesBytes();
        for (const char *secret : {"TervaneAccessToken", "TervaneRefreshToken", "TervanePasswordUser"})
            EXPECT_FALSE(stored.contains(secret)) << secret;
        EXPECT_EQ(journal.contains(QStringLiteral("go /login")), c.sheetClosedEarly)
            << "the dialog stays until it closes";

        c.then(s);
        settle();
        EXPECT_EQ(journal.contains(QStringLiteral("go /login")), c.signInPage);
    }
}

TEST_F(SettingsStoreTest, AccountDeletionTakesNoSecondRequestAndCanBeRepeatedAfterAFailure)
{
    SettingsStore &s = makeStore();
    repository->failing.insert(QStringLiteral("deleteAccount"));
    finish(s.deleteAccountAsync());
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_FALSE(s.isAccountDeletionEmailSent());
    EXPECT_EQ(errorSnackBars.size(), 1);

    // A second tap while the request runs.
    repository->failing.clear();
    int requests = 0;
    std::optional<QCoro::Task<>> second;
    repository->onCall = [&](const QString &name) {
        if (name != QStringLiteral("deleteAccount"))
            return;
        ++requests;
        EXPECT_TRUE(s.isDeletingAccount());
        if (!second)
            second.emplace(s.deleteAccountAsync());
    };
    finish(s.deleteAccountAsync());
    ASSERT_TRUE(second.has_value());
    finish(std::move(*second));
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_TRUE(s.isAccountDeletionEmailSent());
}

TEST_F(SettingsStoreTest, ProtocolAndPushChangesGoThroughTheService)
{
    systemPermission = true;
    SettingsStore &s = makeStore();
    finish(s.changeProtocolAsync(TypeProxyEnum::vless));
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::vless);
    EXPECT_EQ(repository->storedProtocol, QStringLiteral("VLESS"));

    finish(s.changeFlagPushNotificationAsync(true));
    EXPECT_TRUE(s.flagPushNotification());
    repository->failing.insert(QStringLiteral("changePush"));
    finish(s.changeFlagPushNotificationAsync(false));
    EXPECT_TRUE(s.flagPushNotification());
}

// --- checks ----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, ProxyCheckShowsItsFlagAndReplacesTheResults)
{
    domain::ProxyCheckResultModel working;
    working.host = QStringLiteral("198.51.100.1");
    working.port = 8080;
    working.isWorking = true;
    repository->checkResults = {working};
    repository->checkDelay = 50ms;
    SettingsStore &s = makeStore();
    const QList<domain::CheckProxyModel> entries{
        {.host = QStringLiteral("198.51.100.1"), .port = QStringLiteral("8080")}};

    auto task = s.checkProxyAsync(entries);
    EXPECT_TRUE(s.isLoadingCheckProxy());
    EXPECT_FALSE(s.isLoadingCheckSpeed());
    finish(std::move(task));
    EXPECT_FALSE(s.isLoadingCheckProxy());
    ASSERT_EQ(s.checkResultProxyList().size(), 1);
    EXPECT_EQ(s.checkResultProxyList()[0].host, QStringLiteral("198.51.100.1"));
    EXPECT_TRUE(s.checkResultProxyList()[0].isWorking);
    ASSERT_EQ(repository->checkedProxies.size(), 1);
    EXPECT_EQ(repository->checkedProxies[0][0].host, QStringLiteral("198.51.100.1"));

    repository->failing.insert(QStringLiteral("checkProxy"));
    finish(s.checkProxyAsync(entries));
    EXPECT_TRUE(s.checkResultProxyList().isEmpty());
    EXPECT_FALSE(s.isLoadingCheckProxy());
    EXPECT_EQ(errorSnackBars.size(), 1);
}

TEST_F(SettingsStoreTest, SpeedTestUsesTheDefaultProtocolAndSurvivesClearingTheProxyCheck)
{
    domain::ProxyModel proxy;
    proxy.id = 42;
    domain::CheckResultSpeedModel measured;
    measured.proxy = proxy;
    measured.latencyMs = 35;
    measured.downloadMbps = 48.5;
    repository->speedResults = {measured};
    repository->checkResults = {domain::ProxyCheckResultModel{}};
    repository->checkDelay = 50ms;
    SettingsStore &s = makeStore();
    finish(s.changeProtocolAsync(TypeProxyEnum::shadowsocks));

    auto task = s.checkSpeedAsync({proxy});
    EXPECT_TRUE(s.isLoadingCheckSpeed());
    EXPECT_FALSE(s.isLoadingCheckProxy());
    finish(std::move(task));
    EXPECT_FALSE(s.isLoadingCheckSpeed());
    ASSERT_EQ(s.checkResultSpeedList().size(), 1);
    EXPECT_EQ(s.checkResultSpeedList()[0].proxy.id, 42);
    EXPECT_EQ(s.checkResultSpeedList()[0].latencyMs, 35);
    EXPECT_EQ(repository->speedProtocols, QList<TypeProxyEnum>{TypeProxyEnum::shadowsocks});

    finish(s.checkProxyAsync({}));
    ASSERT_EQ(s.checkResultProxyList().size(), 1);
    s.clearResultCheckProxy();
    EXPECT_TRUE(s.checkResultProxyList().isEmpty());
    EXPECT_EQ(s.checkResultSpeedList().size(), 1);
}

} // namespace
