// SettingsStore as the program builds it (its factory over the program's container), on the fake
// web API, the test daemon, a home of its own and a fake clock. What the store asks of the server
// is read from the fake web API's journal, where it leads from the program's router and its
// snack bars, the device's state from the preferences file the program writes.
#include "app/logic/billing/balance_service.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/main/main_service.h"
#include "app/logic/orders/orders_service.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/tickets_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/snack_bar_queue.h"
#include "build_settings.h"
#include "data/local_db/local_entities.h"
#include "data/local_db/object_box_module.h"
#include "data/local_db/object_store.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/preference_keys.h"
#include "di/store_factories.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_proxies/clock_driver.h"
#include "testing/fake_proxies/fake_http_proxy.h"
#include "testing/fake_proxies/fake_ip_echo_service.h"
#include "testing/fake_proxies/fake_speed_test_service.h"
#include "testing/fake_proxies/loopback_tls.h"
#include "testing/qml_harness/opened_links.h"
#include "testing/support/test_environment.h"
#include "testing/program/program_test.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <sqlite3.h>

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
using shared::AppLocalizations;
using shared::Json;
using shared::LocaleEnum;
using shared::TypeProxyEnum;
using tervane::testing::Clocked;
using tervane::testing::drive;
using tervane::testing::FakeFault;
using tervane::testing::FakeRequest;
using tervane::testing::FakeSettingsArea;
using tervane::testing::OpenedLinks;
using tervane::testing::processPostedEvents;

namespace {

const AppLocalizations english(LocaleEnum::en);
const AppLocalizations russian(LocaleEnum::ru);

// One snack bar as it was shown. The defaulted comparison covers text, duration and type together,
// so an expected list also pins how long a message stays and whether it is a success or an error.
struct Snack {
    QString text;
    int seconds = 0;
    SnackBarType type = SnackBarType::normal;
    bool operator==(const Snack &) const = default;
};

// The ids run from firstId upwards and the value is built from the id: addresses(2, 5) holds
// addr-5 and addr-6. Tests that ask for the same range get equal lists, so what was put on the
// server with wire() can be compared with what the store shows.
QList<AccessIpModel> addresses(qint64 count, qint64 firstId = 1)
{
    QList<AccessIpModel> list;
    for (qint64 id = firstId; id < firstId + count; ++id)
        list << AccessIpModel{.id = id, .name = QString(), .value = QStringLiteral("addr-%1").arg(id)};
    return list;
}

QList<TagsModel> tagsFrom(qint64 count, qint64 firstId = 1)
{
    QList<TagsModel> list;
    for (qint64 id = firstId; id < firstId + count; ++id)
        list << TagsModel{.id = id, .value = QStringLiteral("tag-%1").arg(id), .color = shared::TagsColor::blue};
    return list;
}

// The lists as the server holds them.
Json wire(const QList<AccessIpModel> &list)
{
    // Started as an array so that an empty list goes out as an empty JSON array; a default-made
    // Json would be null.
    Json items = Json::array();
    for (const auto &address : list)
        items.push_back(
            {{"id", address.id}, {"value", address.value.toStdString()}, {"name", address.name.toStdString()}});
    return items;
}

Json wire(const QList<TagsModel> &list)
{
    Json items = Json::array();
    for (const auto &tag : list)
        items.push_back(
            {{"id", tag.id}, {"value", tag.value.toStdString()}, {"color", shared::value(tag.color).toStdString()}});
    return items;
}

// The id a deletion names: the last segment of its path.
qint64 deletedId(const FakeRequest &request)
{
    return request.path.section(u'/', -1).toLongLong();
}

// Runs the settings store inside a whole program built by ProgramTest. Besides the store it gives
// the tests three records to read: the snack bars as they show, the router's moves sorted into go,
// push and replace, and, through the fake web API, the requests the server has had.
class SettingsStoreTest : public tervane::testing::ProgramTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside openProgram() would only leave that function. The wrapper turns
        // it into an end of SetUp() before navigation() and router() are used.
        ASSERT_NO_FATAL_FAILURE(openProgram(addSecondAccount));
        // As the root view does: snack bars are shown.
        navigation().setRootViewAttached(true);
        QObject::connect(navigation().snackBars(), &app::SnackBarQueue::currentChanged, &watcher, [this] {
            const app::SnackBarQueue &queue = *navigation().snackBars();
            // The signal alone does not mean a new snack bar: one is taken only when the queue is
            // visible and its serial number differs from the last. The number is stored before
            // onSnackBar runs, so a signal raised from inside it does not record the same one
            // twice.
            if (queue.visible() && queue.serial() != shownSerial) {
                shownSerial = queue.serial();
                snackBars << Snack{queue.text(), queue.durationInSeconds(), queue.type()};
                if (onSnackBar)
                    onSnackBar();
            }
        });
        // The stack recordMove() compares the first change with; it has to be read before the
        // first move.
        entriesBefore = router()->entries();
        QObject::connect(router(), &app::Router::changed, &watcher, [this] { recordMove(); });
    }

    void TearDown() override
    {
        // The store goes first, while the program it is built on still stands, and its leftover
        // events run before closeWorld() is called.
        settingsStore.reset();
        processPostedEvents();
        closeWorld();
    }

    // The settings store as the program's factory builds it, for the desktop or the phone.
    SettingsStore &makeSettings(bool isDesktop = true)
    {
        app::ShellWiring wiring = shellWiring();
        wiring.isPhone = !isDesktop;
        // The new store is built before reset() destroys the old one, so for a moment both exist
        // on the same services. A reference from an earlier makeSettings() is dead after this
        // line, which is why tests that call it in a loop take the reference anew.
        settingsStore.reset(app::makeSettingsStore(wiring));
        processPostedEvents();
        return *settingsStore;
    }

    [[nodiscard]] std::shared_ptr<app::SettingsService> settingsService()
    {
        return locator().get<app::SettingsService>();
    }
    [[nodiscard]] std::shared_ptr<app::SessionService> session() { return locator().get<app::SessionService>(); }
    // A reference into the fake server's live state: assigning to its lists changes what the next
    // request gets, not what the program has loaded.
    [[nodiscard]] FakeSettingsArea &server() { return api.state().area<FakeSettingsArea>(); }

    // Signed in as the program's sign-in does, the main service told so.
    void signInAccount()
    {
        ASSERT_NO_FATAL_FAILURE(signIn());
        finish(locator().get<app::MainService>()->fetchIsAuth());
    }
    void enterGuest() { finish(session()->enterGuestMode()); }
    // The account signed in with that many allowed addresses and tags on the server, both lists
    // loaded, and the store made.
    SettingsStore &openWithAddressesAndTags(qint64 addressCount, qint64 tagCount)
    {
        // The lists must be on the server before the sign-in, as the session's start already loads
        // them. The two fetches below then ask from the end of what is loaded and so add nothing
        // twice.
        server().accessIps = wire(addresses(addressCount));
        server().tags = wire(tagsFrom(tagCount));
        signInAccount();
        SettingsStore &store = makeSettings();
        finish(settingsService()->fetchAccessIp());
        finish(settingsService()->fetchTags());
        return store;
    }

    // Two pages, so that a push, a replacement and a go tell apart on the stack. Opened once the
    // session is: the program's router sends a signed-out visitor's pages to the splash.
    void openSettingsPages()
    {
        router()->go(QStringLiteral("/settings"));
        router()->push(QStringLiteral("/faq"));
        ASSERT_EQ(router()->location(), QStringLiteral("/faq"));
        // The set-up moves are dropped so that a test's log starts with its own. recordMove()
        // relies on the second page: with a single one the part below the top would be empty, and
        // a go to one page would read as a replacement.
        moves.clear();
    }

    // The requests the server has had with this method and path (a pattern such as "/tags/<id>").
    [[nodiscard]] QList<FakeRequest> requests(const char *method, const char *path) const
    {
        QList<FakeRequest> found;
        for (const auto &request : api.requestsTo(QString::fromLatin1(path))) {
            if (request.method == QLatin1String(method))
                found << request;
        }
        return found;
    }

    // Runs the event loop, the clock standing still, until the condition holds: for answers
    // travelling to and from the server.
    [[nodiscard]] bool answered(const std::function<bool()> &condition)
    {
        // False means that the condition did not come true within ten seconds, which is why
        // callers assert the result. With the clock still, a pause or a delayed answer cannot end
        // by itself here, so success also shows that no pause had to run out.
        return drive(*clock, condition, Clocked::no, 10s);
    }
    // Until the program waits for a pause of exactly this long on its clock: the pause has begun.
    [[nodiscard]] bool pauseBegun(std::chrono::milliseconds pause)
    {
        // The match is exact, so it holds only before the clock has moved and while no nearer
        // deadline exists. From here a test can advance 999 ms and then 1 ms and know on which
        // side of a one-second pause it stands.
        return answered([&] { return clock->untilNextDeadline() == pause; });
    }

    void clearSnackBars()
    {
        // Hiding one snack bar can bring up the next in the queue, hence the loop. Those are
        // recorded as they show, so the log is emptied after the queue and not before.
        while (navigation().snackBars()->visible())
            navigation().snackBars()->hideCurrent();
        snackBars.clear();
    }

    [[nodiscard]] QString preferencesPath() const
    {
        return QDir(data::AppPreferences::defaultDirectory()).filePath(QStringLiteral("preferences.json"));
    }
    [[nodiscard]] QByteArray preferencesBytes() const
    {
        QFile file(preferencesPath());
        // A missing or unreadable file gives no bytes, and storedValue() then gives an invalid
        // value. A test that has put a folder in the file's place sees the same.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    [[nodiscard]] QVariant storedValue(const QString &key) const
    {
        return QJsonDocument::fromJson(preferencesBytes()).object().value(key).toVariant();
    }
    void expectNoSecretsStored()
    {
        const QByteArray stored = preferencesBytes();
        // Looks for the keys' names in the raw file, so a key left with an empty value counts as
        // stored too. The check passes on the entries being gone, not on their values being blank.
        for (const QString &secret : {data::keys::accessToken, data::keys::refreshToken, data::keys::passwordUser})
            EXPECT_FALSE(stored.contains(secret.toUtf8())) << secret.toStdString();
    }
    // No later write of the preferences file succeeds until makePreferencesWritable: a folder
    // stands where the file is replaced (the tests run as a user whom file permissions do not stop).
    void makePreferencesUnwritable()
    {
        // The file has to go first, since a folder cannot be made where a file stands. Its
        // contents are lost with it, so a test must read what it needs from it before.
        ASSERT_TRUE(QFile::remove(preferencesPath()));
        ASSERT_TRUE(QDir().mkpath(preferencesPath()));
    }
    void makePreferencesWritable() { QDir(preferencesPath()).removeRecursively(); }

    // The page a go, push or replacement led to, read from the router's stack: a push adds a page,
    // a replacement changes only the top one, a go makes a new stack.
    void recordMove()
    {
        const QList<app::RouteEntry> &now = router()->entries();
        const qsizetype before = entriesBefore.size();
        QString kind = QStringLiteral("go");
        // With /settings and /faq on the stack, a push of /tags gives three entries of which the
        // first two are unchanged. A replacement keeps the size and the first entry and changes
        // the second. Whatever fits neither is logged as a go.
        if (now.size() == before + 1 && now.mid(0, before) == entriesBefore) {
            kind = QStringLiteral("push");
            // The extra of the pushed page is kept beside the move, so pushedExtras has one entry
            // per push and none for a replacement or a go.
            pushedExtras << now.last().extra;
        } else if (before > 0 && now.size() == before && now.mid(0, before - 1) == entriesBefore.mid(0, before - 1)) {
            kind = QStringLiteral("replace");
        }
        moves << kind + u' ' + router()->location();
        entriesBefore = now;
    }

    QObject watcher;
    std::unique_ptr<SettingsStore> settingsStore;
    QList<Snack> snackBars;
    // Runs as each snack bar shows, before the code that showed it goes on.
    std::function<void()> onSnackBar;
    int shownSerial = -1;
    QStringList moves;
    QList<app::RouteEntry> entriesBefore;
    QVariantList pushedExtras;
};

// --- mirror ----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, MirrorsTheServiceAndSharesItsLists)
{
    server().accessIps = wire(addresses(3));
    server().tags = wire(tagsFrom(2));
    // Saved before the store and the sign-in, so the session's load has to find it: the socks
    // expected further down differs from the http the service starts with.
    ASSERT_TRUE(finish(locator().get<data::AppPreferences>()->saveProtocol(QStringLiteral("SOCKS5"))));
    SettingsStore &s = makeSettings();
    EXPECT_EQ(s.version(), QString::fromUtf8(build::version));
    EXPECT_FALSE(s.version().isEmpty());
    EXPECT_EQ(s.user(), domain::UserModel());
    EXPECT_TRUE(s.isMoreAccessip());

    QSignalSpy listChanged(&s, &SettingsStore::accessIpListChanged);
    signInAccount();
    // The session's start loaded the settings once; the next load raises the flag again.
    QSignalSpy initFlag(&s, &SettingsStore::isInitUserChanged);
    finish(settingsService()->init());
    EXPECT_EQ(initFlag.count(), 2); // on, then off
    EXPECT_FALSE(s.isInitUser());
    EXPECT_TRUE(s.isAuth());
    EXPECT_EQ(s.user(), settingsService()->user());
    EXPECT_EQ(s.user().email, QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail));
    EXPECT_EQ(s.user().id, server().userId);
    EXPECT_EQ(s.settings(), settingsService()->settings());
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::socks);
    // The lists were loaded twice, at sign-in and by this init(), and still hold three and two
    // entries: a load from the start replaces them.
    EXPECT_EQ(s.accessIpList(), addresses(3));
    EXPECT_EQ(s.tagsList(), tagsFrom(2));
    EXPECT_FALSE(s.isMoreAccessip());
    EXPECT_FALSE(s.isMoreTags());

    // A deletion in the service reaches the store's list at once.
    listChanged.clear();
    EXPECT_TRUE(finish(s.deleteAccessIPAsync(2)));
    EXPECT_EQ(s.accessIpList(), (QList<AccessIpModel>{addresses(3)[0], addresses(3)[2]}));
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(server().accessIps.size(), 2U);
}

TEST_F(SettingsStoreTest, PushFlagNeedsTheSystemPermissionAsWellAsThePreference)
{
    // The flag shown is the stored preference and the system's permission together, where no
    // answer from the system counts as permission: no answer and a stored true give true, a
    // refusal and a stored true give false.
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
    const auto preferences = locator().get<data::AppPreferences>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notificationPermission = c.system;
        ASSERT_TRUE(finish(preferences->saveFlagPushNotification(c.stored)));
        // The preference was written past the service, which takes it over through this fetch. The
        // store is made after it and after the permission is set, so it starts from the case's
        // values.
        finish(settingsService()->fetchFlagPushNotification());
        SettingsStore &s = makeSettings();
        EXPECT_EQ(s.flagPushNotification(), c.shown);
        EXPECT_EQ(s.systemNotificationsEnabled(), c.system.value_or(true));
    }

    // A resume that finds the permission withdrawn turns the flag off at once.
    notificationPermission = true;
    ASSERT_TRUE(finish(preferences->saveFlagPushNotification(true)));
    finish(settingsService()->fetchFlagPushNotification());
    SettingsStore &s = makeSettings();
    ASSERT_TRUE(s.flagPushNotification());
    notificationPermission = false;
    // The ASSERT before has shown the flag up, and the stored preference is still true, so the
    // fall of the flag comes from the permission that this call asks for again.
    finish(s.syncNotificationPermission());
    EXPECT_FALSE(s.flagPushNotification());
}

TEST_F(SettingsStoreTest, DisposedStoreStopsMirroringAndIgnoresInputs)
{
    SettingsStore &s = makeSettings();
    s.setTagControllerText(QStringLiteral("work"));
    s.disposeControllers();
    s.setTagControllerText(QStringLiteral("home"));
    signInAccount();
    ASSERT_TRUE(finish(settingsService()->fetchUser()));
    // Without this check the store's empty user could just mean that nothing had been loaded. The
    // service must have changed for the unchanged store to prove that the mirroring has ended.
    ASSERT_NE(settingsService()->user(), domain::UserModel()) << "the service has the user";
    EXPECT_EQ(s.user(), domain::UserModel());
    EXPECT_EQ(s.tagControllerText(), QStringLiteral("work"));
}

// --- blocks ----------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, VisibleBlocksFollowTheSessionAndDeveloperMode)
{
    using B = SettingsBloks;
    const QList<B> signedIn{B::partnerProgram, B::typeProxy, B::settingsNotifications, B::acceptIp, B::tags, B::faq,
                            B::feedback,       B::language};
    struct Case {
        const char *name;
        bool guest;
        bool developer;
        QList<B> blocks;
    };
    // The blocks are compared in order. Developer mode adds the logs block, before the login block
    // for guests and before the last one for signed-in users. The signed-in cases come first, so
    // one sign-in serves both and the guest session then replaces it.
    const Case cases[] = {
        {"signed in", false, false, signedIn + QList<B>{B::morePossibilities}},
        {"signed in, developer mode", false, true, signedIn + QList<B>{B::logs, B::morePossibilities}},
        {"guest", true, false, {B::faq, B::language, B::login, B::morePossibilities}},
        {"guest, developer mode", true, true, {B::faq, B::language, B::logs, B::login, B::morePossibilities}},
    };
    SettingsStore &s = makeSettings();
    QSignalSpy changed(&s, &SettingsStore::visibleVerticalBlocksChanged);
    const auto debug = locator().get<app::DebugService>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.guest)
            enterGuest();
        else if (!session()->isAuthenticated())
            signInAccount();
        // Set in both directions: the second case turns the mode on, and the third must find it
        // off again.
        finish(debug->updateIsEnabled(c.developer));
        EXPECT_EQ(s.visibleVerticalBlocks(), c.blocks);
        EXPECT_EQ(s.isGuest(), c.guest);
    }
    // The second, third and fourth case each change the list at least once, which makes three; a
    // change of session may signal more often.
    EXPECT_GE(changed.count(), 3);
}

TEST_F(SettingsStoreTest, DefaultBlocksForGuestsAndSignedInUsers)
{
    SettingsStore &s = makeSettings();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::typeProxy);
    EXPECT_EQ(s.selectedPersonalBlock(), PersonalDesktopSettings::account);

    enterGuest();
    // The default depends on the session, faq for a guest and the partner program for an account,
    // so it is chosen again after the change of session below.
    s.selectDefaultSettingsBlock();
    EXPECT_EQ(s.selectedBlock(), SettingsBloks::faq);
    EXPECT_EQ(s.selectedBlockRoute(), QStringLiteral("/faq")) << "the side bar opens the block's route";
    signInAccount();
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
    const QString site = app::info(SettingsBloks::morePossibilities).path;
    // On the phone a page is pushed under the current one with the /settings part left out: from
    // /home/settings/about the block accept_ip becomes /home/about/accept_ip, and from /settings
    // the block tags becomes /tags. The desktop pushes /tags even from /home/about, but the
    // results keep /check_proxy or /check_speed in front.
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
        {"signing in replaces the page", true, QString(), SettingsBloks::login, QStringLiteral("replace /login"),
         false},
        {"the web site goes to the browser", false, QStringLiteral("/settings"), SettingsBloks::morePossibilities,
         QStringLiteral("open ") + site, false},
    };
    ASSERT_NO_FATAL_FAILURE(signInAccount());
    ASSERT_NO_FATAL_FAILURE(openSettingsPages());
    OpenedLinks browser(QStringLiteral("https"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        pushedExtras.clear();
        browser.opened.clear();
        // The form factor is fixed when a store is made, so each case needs its own.
        SettingsStore &s = makeSettings(c.desktop);
        s.openSelectedBlocks(c.context, c.block);
        ASSERT_TRUE(answered([&] { return !moves.isEmpty() || !browser.opened.isEmpty(); }));
        EXPECT_EQ(s.selectedBlock(), c.block);
        // Moves and opened links are put into one list, so the comparison with a single entry also
        // fails when a block both navigates and opens the browser.
        QStringList done = moves;
        for (const QString &url : browser.opened)
            done << QStringLiteral("open ") + url;
        EXPECT_EQ(done, QStringList{c.expected});
        if (c.expected.startsWith(u"push")) {
            ASSERT_EQ(pushedExtras.size(), 1);
            const QVariantMap expectedExtra =
                c.withState ? QVariantMap{{QStringLiteral("withState"), true}} : QVariantMap{};
            // A location the program has no page for carries the router's reason instead.
            if (router()->entries().last().name != u"error") {
                EXPECT_EQ(pushedExtras[0].toMap(), expectedExtra);
            }
        }
    }
    EXPECT_TRUE(site.startsWith(u"https://"));
}

TEST_F(SettingsStoreTest, PersonalBlocksOpenPagesOrOnlySelect)
{
    ASSERT_NO_FATAL_FAILURE(signInAccount());
    ASSERT_NO_FATAL_FAILURE(openSettingsPages());
    SettingsStore &s = makeSettings(false);
    s.openSelectedPersonalBlocks(QStringLiteral("/settings"), PersonalDesktopSettings::operations);
    s.openSelectedPersonalBlocks(QStringLiteral("/settings"), PersonalDesktopSettings::account);
    EXPECT_EQ(moves, (QStringList{QStringLiteral("push /operations"), QStringLiteral("push /account")}));
    // Signing out and deleting the account are only marked as selected. The events are run
    // afterwards and the log must still hold just the two pushes, so no move comes later either.
    for (const auto row : {PersonalDesktopSettings::logout, PersonalDesktopSettings::deleteAccount}) {
        s.openSelectedPersonalBlocks(QStringLiteral("/settings"), row);
        EXPECT_EQ(s.selectedPersonalBlock(), row);
    }
    processPostedEvents();
    EXPECT_EQ(moves.size(), 2);
}

TEST_F(SettingsStoreTest, BlockTitlesInBothLanguages)
{
    SettingsStore &s = makeSettings();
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
    SettingsStore &s = openWithAddressesAndTags(5, 3);
    // Sign-in and the helper have already asked for this list, so the test counts from here on.
    const qsizetype requestsBefore = requests("GET", "/accessips").size();

    // An empty search text copies what is loaded and sends nothing; a text such as addr-4 goes to
    // the server, and its answer lands in the search results, not in the loaded list of five.
    finish(s.setSearchAccessipAsync(QString()));
    EXPECT_EQ(s.searchAccessips(), s.accessIpList());
    EXPECT_EQ(requests("GET", "/accessips").size(), requestsBefore);

    finish(s.setSearchAccessipAsync(QStringLiteral("addr-4")));
    EXPECT_EQ(s.searchAccessips(), QList<AccessIpModel>{addresses(5)[3]});
    const auto asked = requests("GET", "/accessips");
    ASSERT_EQ(asked.size(), requestsBefore + 1);
    using Item = std::pair<QString, QString>;
    EXPECT_EQ(asked.last().query.queryItems(QUrl::FullyDecoded),
              (QList<Item>{{QStringLiteral("query"), QStringLiteral("addr-4")}}));
    EXPECT_EQ(s.accessIpList().size(), 5);

    finish(s.setSearchTagsAsync(QStringLiteral("tag-2")));
    EXPECT_EQ(s.searchTags(), QList<TagsModel>{tagsFrom(3)[1]});
    EXPECT_EQ(s.tagsList().size(), 3);
}

TEST_F(SettingsStoreTest, AnOlderSearchAnsweringLateDoesNotReplaceANewerOne)
{
    server().accessIps = wire(addresses(5));
    signInAccount();
    SettingsStore &s = makeSettings();
    finish(settingsService()->fetchAccessIp());
    // The one delay goes to the first request, the search for addr-1. The empty search that
    // follows needs no request and is finished first, so the older answer arrives last and has to
    // be dropped.
    api.addFault(FakeFault::delayed(500ms).on(QStringLiteral("GET"), QStringLiteral("/accessips")).count(1));
    const auto slow = tervane::testing::start(s.setSearchAccessipAsync(QStringLiteral("addr-1")));
    finish(s.setSearchAccessipAsync(QString()));
    // The late answer has to have arrived before the check, or the five entries would prove
    // nothing.
    ASSERT_TRUE(drive(*clock, [&] { return slow->done; }));
    EXPECT_EQ(s.searchAccessips(), addresses(5));
}

TEST_F(SettingsStoreTest, PagingRefusesASecondLoadAndStopsAtTheEnd)
{
    // The session's start loads the first page of 100; the store pages on from there.
    server().accessIps = wire(addresses(250));
    server().tags = wire(tagsFrom(1));
    signInAccount();
    SettingsStore &s = makeSettings();
    const qsizetype addressPages = requests("GET", "/accessips").size();
    api.addFault(FakeFault::delayed(100ms).on(QStringLiteral("GET"), QStringLiteral("/accessips")).count(1));
    // The delay keeps this load running with its flag up. The second call finds a load under way
    // and returns without a request, so the count rises by one for two calls.
    const auto first = tervane::testing::start(s.loadAccessipsAsync());
    EXPECT_TRUE(s.isLoadingPaginationAccessip());
    finish(s.loadAccessipsAsync());
    ASSERT_TRUE(drive(*clock, [&] { return first->done; }));
    EXPECT_EQ(requests("GET", "/accessips").size(), addressPages + 1);
    EXPECT_FALSE(s.isLoadingPaginationAccessip());
    EXPECT_TRUE(s.isMoreAccessip());

    // The pages are 100 at sign-in, 100 by the load above and 50 here. The last is short of the
    // limit and lowers the flag, so the load after it sends nothing and the count stays at two.
    finish(s.loadAccessipsAsync());
    EXPECT_EQ(s.accessIpList().size(), 250);
    EXPECT_FALSE(s.isMoreAccessip());
    finish(s.loadAccessipsAsync());
    EXPECT_EQ(requests("GET", "/accessips").size(), addressPages + 2);

    // The session's start has loaded the only tag: at the end, a load asks nothing.
    const qsizetype tagPages = requests("GET", "/tags").size();
    EXPECT_EQ(s.tagsList().size(), 1);
    finish(s.loadTagsAsync());
    finish(s.loadTagsAsync());
    EXPECT_EQ(requests("GET", "/tags").size(), tagPages);
    EXPECT_FALSE(s.isLoadingPaginationTags());
}

// Adding a tag while scrolled down the list empties it and loads it again from the start; the
// emptied list asks for its next page at once, which must wait for that first page: every tag
// shows once, none is skipped.
TEST_F(SettingsStoreTest, AnAddWhileScrolledShowsEveryTagOnce)
{
    // The session's start and one more page give 200 of 249 tags. The server hands out 250 as the
    // next id, so the new tag collides with none of 1 to 249 and the total becomes 250.
    server().tags = wire(tagsFrom(249));
    server().nextId = 250;
    signInAccount();
    // The session's start loaded the first page.
    SettingsStore &s = makeSettings();
    finish(s.loadTagsAsync());
    ASSERT_EQ(s.tagsList().size(), 200);
    ASSERT_TRUE(s.isMoreTags());

    // Has no count, so the reload's page and the later ones are held up for 100 ms alike.
    api.addFault(FakeFault::delayed(100ms).on(QStringLiteral("GET"), QStringLiteral("/tags")));
    const qsizetype pagesBefore = requests("GET", "/tags").size();
    finish(s.createTegAsync(QStringLiteral("new"), shared::TagsColor::red, english));
    ASSERT_TRUE(s.tagsList().isEmpty()) << "the reload has emptied the list and waits for its first page";
    // The request has to reach the server before the clock moves; an earlier advance would be over
    // before its delay had begun.
    ASSERT_TRUE(answered([&] { return requests("GET", "/tags").size() == pagesBefore + 1; }));
    finish(s.loadTagsAsync());
    processPostedEvents();
    EXPECT_EQ(requests("GET", "/tags").size(), pagesBefore + 1) << "no second page 0 while the first is on its way";
    EXPECT_FALSE(s.isLoadingPaginationTags());
    clock->advance(100ms);
    ASSERT_TRUE(answered([&] { return s.tagsList().size() == 100; }));

    // Pages of 100 and 50 complete the list after the first, so two rounds do. The limit of five
    // keeps a flag that does not fall from looping forever.
    for (int page = 0; page < 5 && s.isMoreTags(); ++page)
        finish(s.loadTagsAsync());
    QSet<qint64> ids;
    for (const TagsModel &tag : s.tagsList())
        ids.insert(tag.id);
    // The size alone would miss one tag doubled and another left out; together with 250 different
    // ids it shows that neither happened.
    EXPECT_EQ(s.tagsList().size(), 250);
    EXPECT_EQ(ids.size(), 250);
}

// A failed first page of either list is known as failed (not as an empty list) until a retry
// brings it; the retry asks from offset 0 with the paging flag raised, once at a time.
TEST_F(SettingsStoreTest, AFailedFirstPageOfTagsOrAddressesIsKnownAsFailedUntilARetryBringsIt)
{
    server().tags = wire(tagsFrom(120));
    server().accessIps = wire(addresses(30));
    signInAccount();
    SettingsStore &s = makeSettings();
    // These faults carry no count and last until clearFaults(), so the first load fails and so
    // would whatever asks again before then.
    const auto failLists = [this] {
        api.addFault(FakeFault::status(500).on(QStringLiteral("GET"), QStringLiteral("/tags")));
        api.addFault(FakeFault::status(500).on(QStringLiteral("GET"), QStringLiteral("/accessips")));
    };
    failLists();
    errors.clear();
    api.clearJournal();
    finish(settingsService()->init());
    EXPECT_TRUE(s.isTagsLoadFailed());
    EXPECT_TRUE(s.isAccessipLoadFailed());
    EXPECT_TRUE(errors.isEmpty()) << "the first load shows no snack bar: the screens show the error";

    api.clearFaults();
    api.addFault(FakeFault::delayed(100ms).on(QStringLiteral("GET"), QStringLiteral("/tags")).count(1));
    // The delay keeps the retry in flight long enough to see the raised paging flag beside the
    // failed one, and to have the second retry refused.
    const auto retryTags = tervane::testing::start(s.retryTagsAsync());
    EXPECT_TRUE(s.isLoadingPaginationTags());
    EXPECT_TRUE(s.isTagsLoadFailed()) << "the error stays, busy, until the answer";
    finish(s.retryTagsAsync());
    ASSERT_TRUE(drive(*clock, [&] { return retryTags->done; }));
    EXPECT_FALSE(s.isTagsLoadFailed());
    EXPECT_FALSE(s.isLoadingPaginationTags());
    EXPECT_EQ(s.tagsList().size(), 100);
    const auto tagPages = requests("GET", "/tags");
    // The journal was cleared before init(), so the two are the failed first page and the one
    // retry.
    ASSERT_EQ(tagPages.size(), 2) << "one retry at a time";
    EXPECT_EQ(tagPages.last().query.queryItemValue(QStringLiteral("offset")), QStringLiteral("0"));

    finish(s.retryAccessipsAsync());
    EXPECT_FALSE(s.isAccessipLoadFailed());
    EXPECT_EQ(s.accessIpList().size(), 30);

    // A failed next page is no failed first load; sign-out forgets one.
    failLists();
    // The list holds 100 of 120 tags, so this asks for the second page. Its failure leaves a list
    // that can be shown, and the mark of a failed first load stays down.
    finish(s.loadTagsAsync());
    EXPECT_FALSE(s.isTagsLoadFailed());
    finish(s.retryAccessipsAsync());
    EXPECT_TRUE(s.isAccessipLoadFailed());
    settingsService()->clearData();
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
    signInAccount();
    SettingsStore &s = makeSettings();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        clearSnackBars();
        api.clearJournal();
        s.setAccessIpControllerText(QStringLiteral("10.0.0.1"));
        const auto task = tervane::testing::start(s.createAccessIPAsync(QStringLiteral("10.0.0.1"), c.l10n));
        EXPECT_TRUE(s.isLoadingAddIP());
        // The pause comes before the request: at 999 ms the server has heard nothing, and drive()
        // then runs out the last millisecond and carries the task to its end.
        clock->advance(999ms);
        processPostedEvents();
        EXPECT_TRUE(requests("PUT", "/accessips").isEmpty());
        ASSERT_TRUE(drive(*clock, [&] { return task->done; }));
        const auto added = requests("PUT", "/accessips");
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0].json(), Json::array({{{"value", "10.0.0.1"}, {"name", ""}}}));
        EXPECT_EQ(snackBars, QList<Snack>{(Snack{c.message, 3, SnackBarType::success})});
        EXPECT_TRUE(s.accessIpControllerText().isEmpty());
        EXPECT_FALSE(s.isLoadingAddIP());
        // The list's reload that follows ends before the world does.
        ASSERT_TRUE(drive(*clock, [&] { return s.accessIpList().size() == qsizetype(server().accessIps.size()); }));
    }
}

TEST_F(SettingsStoreTest, FailedAddingKeepsTheTextAndShowsOnlyTheHandlersError)
{
    signInAccount();
    api.addFault(FakeFault::status(500).on(QStringLiteral("PUT"), QStringLiteral("/tags")).count(1));
    SettingsStore &s = makeSettings();
    errors.clear();
    s.setTagControllerText(QStringLiteral("work"));
    s.selectedColor(shared::TagsColor::red);
    finish(s.createTegAsync(QStringLiteral("work"), shared::TagsColor::red, english));
    EXPECT_EQ(s.tagControllerText(), QStringLiteral("work"));
    // The handler's own message is recorded in errors and does not pass through the queue behind
    // snackBars. One list empty and the other with one entry mean that the store added no second
    // message of its own.
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(s.isLoadingAddTag());
    EXPECT_EQ(s.tagColorSelected(), shared::TagsColor::red);
    const auto asked = requests("PUT", "/tags");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].json()[0]["color"], "red");

    // The fault was good for one request, so the same text goes through now: the form is emptied
    // on success, where the failure had kept it for another try.
    finish(s.createTegAsync(QStringLiteral("work"), shared::TagsColor::red, russian));
    EXPECT_EQ(snackBars, QList<Snack>{(Snack{QStringLiteral("work успешно добавлен"), 3, SnackBarType::success})});
    EXPECT_TRUE(s.tagControllerText().isEmpty());
    ASSERT_TRUE(drive(*clock, [&] { return s.tagsList().size() == qsizetype(server().tags.size()); }));
}

TEST_F(SettingsStoreTest, TagDeletionResolvesASecondAfterItsRequestAddressDeletionAtOnce)
{
    SettingsStore &s = openWithAddressesAndTags(2, 2);

    // The address's deletion ends with its answer: the clock does not move.
    const auto address = tervane::testing::start(s.deleteAccessIPAsync(1));
    // Ends with the clock at a standstill, so there is no pause in an address's deletion. The
    // tag's deletion below differs: its entry leaves the list with the answer, but the task ends a
    // second later.
    ASSERT_TRUE(answered([&] { return address->done; }));
    EXPECT_TRUE(*address->value);

    const auto tag = tervane::testing::start(s.deleteTegAsync(1));
    ASSERT_TRUE(pauseBegun(1s)) << "the answer has come";
    EXPECT_EQ(s.tagsList(), QList<TagsModel>{tagsFrom(2)[1]});
    clock->advance(999ms);
    processPostedEvents();
    EXPECT_FALSE(tag->done);
    clock->advance(1ms);
    processPostedEvents();
    EXPECT_TRUE(tag->done);

    api.addFault(FakeFault::status(500).on(QStringLiteral("DELETE"), QStringLiteral("/accessips/<id>")));
    // The fault is aimed at the path pattern, so it meets address 2. A refused deletion answers
    // false and leaves that one entry in the list.
    EXPECT_FALSE(finish(s.deleteAccessIPAsync(2)));
    EXPECT_EQ(s.accessIpList().size(), 1);
}

// A chip's "×" pressed twice while its deletion runs sends one deletion: the chip stays busy until
// the answer, and another chip's "×" is not held up by it.
TEST_F(SettingsStoreTest, ADoubleCrossOnAChipSendsOneDeletion)
{
    SettingsStore &s = openWithAddressesAndTags(2, 2);
    api.addFault(FakeFault::delayed(500ms).on(QStringLiteral("DELETE"), QStringLiteral("/tags/<id>")));
    api.addFault(FakeFault::delayed(500ms).on(QStringLiteral("DELETE"), QStringLiteral("/accessips/<id>")));
    errors.clear();

    struct Case {
        const char *name;
        const char *path;
        std::function<QCoro::Task<bool>(qint64)> remove;
        std::function<QStringList()> busy;
        std::function<qsizetype()> left;
    };
    // The rows differ in the store's methods and the server's path; tags also pause a second after
    // the answer, which the waits below have to allow for.
    const QList<Case> cases{
        {"a tag", "/tags/<id>", [&s](qint64 id) { return s.deleteTegAsync(id); }, [&s] { return s.deletingTagIds(); },
         [&s] { return s.tagsList().size(); }},
        {"an allowed address", "/accessips/<id>", [&s](qint64 id) { return s.deleteAccessIPAsync(id); },
         [&s] { return s.deletingAccessIpIds(); }, [&s] { return s.accessIpList().size(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        api.clearJournal();
        const auto first = tervane::testing::start(c.remove(1));
        processPostedEvents();
        EXPECT_EQ(c.busy(), QStringList{QStringLiteral("1")});
        // Answers false because id 1 is among the busy ones. The check is by id, so id 2 right
        // after it is let through and joins the list.
        EXPECT_FALSE(finish(c.remove(1))) << "the second tap sends nothing";
        const auto other = tervane::testing::start(c.remove(2));
        processPostedEvents();
        EXPECT_EQ(c.busy(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // Both requests must have arrived before the clock moves, so that the 500 ms end both
        // delays.
        ASSERT_TRUE(answered([&] { return requests("DELETE", c.path).size() == 2; }));
        clock->advance(500ms);
        // The clock stands still here, 1000 ms short of the end of a tag's pause, so an empty busy
        // list means that the ids were released with the answer.
        ASSERT_TRUE(answered([&] { return c.busy().isEmpty(); }))
            << "busy until the answer, not through the pause after it";
        ASSERT_TRUE(drive(*clock, [&] { return first->done && other->done; }));
        EXPECT_TRUE(*first->value);
        EXPECT_TRUE(*other->value);
        QList<qint64> deleted;
        for (const auto &request : requests("DELETE", c.path))
            deleted << deletedId(request);
        EXPECT_EQ(deleted, (QList<qint64>{1, 2}));
        EXPECT_EQ(c.left(), 0);
    }
    EXPECT_TRUE(errors.isEmpty()) << "no \"Not found\" after a successful deletion";
}

TEST_F(SettingsStoreTest, FetchingTagsAppendsAndRaisesItsFlag)
{
    server().tags = wire(tagsFrom(2));
    signInAccount();
    SettingsStore &s = makeSettings();
    api.addFault(FakeFault::delayed(10ms).on(QStringLiteral("GET"), QStringLiteral("/tags")));
    const auto task = tervane::testing::start(s.fetchTagsAsync());
    EXPECT_TRUE(s.isLoadingTags());
    ASSERT_TRUE(drive(*clock, [&] { return task->done; }));
    EXPECT_FALSE(s.isLoadingTags());
    // The session's start had loaded both tags. This load asks from offset 2, gets nothing and
    // leaves the list at two entries.
    EXPECT_EQ(s.tagsList(), tagsFrom(2));
}

TEST_F(SettingsStoreTest, TheTagsScreenOpenedDuringTheFirstLoadAsksNoSecondFirstPage)
{
    server().tags = wire(tagsFrom(3));
    signInAccount();
    api.addFault(FakeFault::delayed(10ms).on(QStringLiteral("GET"), QStringLiteral("/tags")));
    SettingsStore &s = makeSettings();
    api.clearJournal();
    const auto init = tervane::testing::start(settingsService()->init());
    ASSERT_TRUE(s.isInitUser());
    // The screen opens on an empty list while the session's first load runs.
    finish(s.fetchTagsAsync());
    ASSERT_TRUE(drive(*clock, [&] { return init->done; }));
    EXPECT_EQ(requests("GET", "/tags").size(), 1);
    EXPECT_EQ(s.tagsList(), tagsFrom(3)) << "no chip twice";

    // Outside the first load the screen's request goes out.
    finish(s.fetchTagsAsync());
    EXPECT_EQ(requests("GET", "/tags").size(), 2);
}

// --- account ---------------------------------------------------------------------------------

TEST_F(SettingsStoreTest, PasswordChangeAnnouncesSuccessTwoSecondsAfterTheAnswer)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    for (const auto &[l10n, text] : {std::pair{english, QStringLiteral("Password updated!")},
                                     std::pair{russian, QStringLiteral("Пароль обновлен!")}}) {
        clearSnackBars();
        const auto task = tervane::testing::start(s.updatePasswordAsync(QStringLiteral("N3wPassword"), l10n));
        // The clock stands still until the pause is found, so the two seconds are counted from the
        // answer and not from the call.
        ASSERT_TRUE(pauseBegun(2s)) << "the answer has come";
        clock->advance(1999ms);
        processPostedEvents();
        EXPECT_TRUE(snackBars.isEmpty());
        clock->advance(1ms);
        processPostedEvents();
        EXPECT_EQ(snackBars, QList<Snack>{(Snack{text, 3, SnackBarType::success})});
        ASSERT_TRUE(drive(*clock, [&] { return task->done; }));
    }
    EXPECT_EQ(api.state().findAccount(QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail))->password,
              QStringLiteral("N3wPassword"));

    // A refusal is said at once, in the page's language when the server gave no words; no success.
    clearSnackBars();
    errors.clear();
    api.addFault(FakeFault::status(400, {{"error", "weak_password"}})
                     .on(QStringLiteral("POST"), QStringLiteral("/set-password"))
                     .count(1));
    finish(s.updatePasswordAsync(QStringLiteral("N3wPassword"), russian));
    EXPECT_TRUE(snackBars.isEmpty());
    EXPECT_EQ(errors, QStringList{QStringLiteral("Сервер не принял новый пароль")});
}

TEST_F(SettingsStoreTest, PasswordChangeReportsItsEndAndWhetherThePasswordChanged)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    // The signal carries whether the password was changed: true once the pause after a success is
    // over, false without that pause after a refusal. Both ends signal, so a page can wait for it
    // either way.
    QSignalSpy finished(&s, &SettingsStore::updatePasswordFinished);
    const auto task = tervane::testing::start(s.updatePasswordAsync(QStringLiteral("N3wPassword"), english));
    ASSERT_TRUE(pauseBegun(2s));
    clock->advance(1999ms);
    processPostedEvents();
    // The page keeps its fields until the whole change, pause included, has ended.
    EXPECT_EQ(finished.count(), 0);
    clock->advance(1ms);
    ASSERT_TRUE(drive(*clock, [&] { return task->done; }));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.last().first().toBool());

    // A refusal ends at once and keeps the fields.
    api.addFault(FakeFault::status(500).on(QStringLiteral("POST"), QStringLiteral("/set-password")).count(1));
    finish(s.updatePasswordAsync(QStringLiteral("N3wPassword"), english));
    ASSERT_EQ(finished.count(), 2);
    EXPECT_FALSE(finished.last().first().toBool());
}

TEST_F(SettingsStoreTest, FetchUserRaisesItsFlagAndFillsTheUser)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    QSignalSpy loading(&s, &SettingsStore::isLoadingUserChanged);
    finish(s.fetchUserAsync());
    EXPECT_EQ(loading.count(), 2);
    EXPECT_FALSE(s.isLoadingUser());
    EXPECT_EQ(s.user().email, QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail));
    EXPECT_EQ(s.user().id, server().userId);
}

TEST_F(SettingsStoreTest, GuestSignOutOnlyGoesToSignIn)
{
    enterGuest();
    ASSERT_NO_FATAL_FAILURE(openSettingsPages());
    SettingsStore &s = makeSettings();
    finish(s.logOutRequestAsync());
    processPostedEvents();
    // A guest has no account to sign out of: the one move is to the sign-in page, and the session
    // remains a guest's.
    EXPECT_EQ(moves, QStringList{QStringLiteral("go /login")});
    EXPECT_TRUE(session()->isGuest());
}

TEST_F(SettingsStoreTest, SignOutAndAccountDeletionEndTheSessionTheSameWay)
{
    OpenedLinks mail(QStringLiteral("mailto"));
    // Sign-out, and opening the mail client after the deletion mail (opened or not).
    const std::vector<std::function<void(SettingsStore &)>> ways = {
        [this](SettingsStore &s) { finish(s.logOutRequestAsync()); },
        [this, &mail](SettingsStore &s) {
            finish(s.deleteAccountAsync());
            ASSERT_TRUE(s.isAccountDeletionEmailSent());
            finish(s.openEmailAfterAccountDeletionAsync());
            EXPECT_FALSE(s.isAccountDeletionEmailSent());
            EXPECT_EQ(mail.opened, QStringList{QStringLiteral("mailto:")});
        },
        [this](SettingsStore &s) {
            // No mail client takes the link.
            QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
            // No deletion was asked for in this way, so the session is still open here and this
            // call has to end it itself, even though nothing takes the link.
            finish(s.openEmailAfterAccountDeletionAsync());
        },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        moves.clear();
        clearSnackBars();
        server().accessIps = wire(addresses(2));
        signInAccount();
        finish(settingsService()->init());
        const auto tickets = locator().get<app::TicketsService>();
        finish(tickets->init());
        // The lists must hold something before the session ends, or their emptiness afterwards
        // would prove nothing.
        ASSERT_FALSE(tickets->tickets().isEmpty());
        const auto orders = locator().get<app::OrdersService>();
        finish(orders->init());
        ASSERT_FALSE(orders->ordersList().isEmpty());
        ASSERT_TRUE(locator().isRegistered<app::BalanceService>());
        // Holding on to the old service keeps its address in use, so a different pointer after the
        // sign-out means a new service, and a new one cannot turn up at the old address.
        const auto billingBefore = locator().get<app::BalanceService>();
        SettingsStore &s = makeSettings();
        ASSERT_EQ(s.accessIpList().size(), 2);

        ways[way](s);
        processPostedEvents();
        EXPECT_EQ(session()->sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(storedValue(data::keys::sessionState).toString(), QStringLiteral("unauthorized"))
            << "the next start stays signed out";
        expectNoSecretsStored();
        EXPECT_TRUE(tickets->tickets().isEmpty());
        EXPECT_TRUE(orders->ordersList().isEmpty());
        EXPECT_TRUE(s.accessIpList().isEmpty());
        EXPECT_EQ(s.user(), domain::UserModel());
        EXPECT_EQ(router()->location(), QStringLiteral("/login"));
        EXPECT_NE(locator().get<app::BalanceService>(), billingBefore) << "billing starts afresh";
        EXPECT_TRUE(snackBars.isEmpty());
    }
}

TEST_F(SettingsStoreTest, ASignOutThatCannotEraseTheSecretsSaysSo)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    // Only the erasure fails: the file takes writes again once the failure is shown, which is
    // before the signed-out state is stored.
    ASSERT_NO_FATAL_FAILURE(makePreferencesUnwritable());
    onSnackBar = [this] { makePreferencesWritable(); };
    finish(s.logOutRequestAsync());
    processPostedEvents();
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars[0].type, SnackBarType::error);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Not all of the account's data could be erased from this device"));
    // The session ends all the same.
    EXPECT_EQ(session()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
}

TEST_F(SettingsStoreTest, ASignOutWithAFailingLocalDatabaseStillErasesTheSecretsAndSaysSo)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    // The per-proxy protocol choices, which sign-out forgets after the secrets, are gone from the
    // program's local database, so forgetting them fails.
    const QString database = QDir(data::ObjectBoxModule::storeDirectory()).filePath(data::ObjectStore::fileName);
    // sqlite3_open() would create a missing file, and the table would then be looked for in an
    // empty database the program does not use.
    ASSERT_TRUE(QFile::exists(database));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &db), SQLITE_OK);
    const QString drop =
        QStringLiteral("DROP TABLE \"%1\"").arg(data::EntityBinding<data::ProxyLocalState>::definition().tableName());
    // An expectation and not an assertion, so that a failure still reaches sqlite3_close().
    EXPECT_EQ(sqlite3_exec(db, drop.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    finish(s.logOutRequestAsync());
    processPostedEvents();
    // The secrets are gone although a later part of the sign-out failed; the failure is told by
    // the snack bar and does not stop the session's end.
    expectNoSecretsStored();
    ASSERT_EQ(snackBars.size(), 1);
    EXPECT_EQ(snackBars[0].type, SnackBarType::error);
    EXPECT_EQ(snackBars[0].text, QStringLiteral("Not all of the account's data could be erased from this device"));
    EXPECT_EQ(session()->sessionState(), domain::SessionState::unauthorized);
    EXPECT_EQ(router()->location(), QStringLiteral("/login"));
}

TEST_F(SettingsStoreTest, TheSessionEndsAfterTheVpnHasStoppedAndEvenWhenItCannot)
{
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "the VPN stops" : "the VPN cannot be stopped");
        clearSnackBars();
        // Clears the knobs of the earlier round first, as its stop delay would otherwise still be
        // set while this one signs in and connects.
        daemon.setKnobs(nlohmann::json::object());
        signInAccount();
        makeStore();
        ASSERT_NO_FATAL_FAILURE(connect(*store));
        SettingsStore &s = makeSettings();
        // The daemon takes a while to stop, so the order can be seen from outside; or it refuses.
        daemon.setKnobs(stops ? nlohmann::json{{"stopDelayMs", 300}} : nlohmann::json{{"stopError", "refused"}});
        // The daemon may have logged a stop in the earlier round, so the new one is recognised by
        // the count having grown.
        const auto stopsBefore = daemon.calls(QStringLiteral("StopService")).size();
        const auto ended = tervane::testing::start(s.logOutRequestAsync());
        ASSERT_TRUE(drive(*clock, [&] { return daemon.calls(QStringLiteral("StopService")).size() > stopsBefore; }));
        // With 300 ms of delay the stop has been asked for and not yet finished here, so the
        // session's data must still be in place. A refusal has no such delay, so the test looks at
        // that round only after its end.
        if (stops) {
            EXPECT_TRUE(preferencesBytes().contains(data::keys::accessToken.toUtf8()))
                << "the session is kept until the VPN has stopped";
            EXPECT_TRUE(session()->isAuthenticated());
        }
        ASSERT_TRUE(drive(*clock, [&] { return ended->done; }));
        // A started task keeps its exception to itself; without this a sign-out that threw would
        // pass as ended.
        ended->rethrow();
        expectNoSecretsStored();
        EXPECT_EQ(session()->sessionState(), domain::SessionState::unauthorized);
        if (stops) {
            EXPECT_FALSE(daemonRuns());
            EXPECT_TRUE(snackBars.isEmpty());
        } else {
            ASSERT_EQ(snackBars.size(), 1);
            EXPECT_EQ(snackBars[0].text, QStringLiteral("The VPN could not be turned off on signing out"));
        }
        dropStore();
    }
}

TEST_F(SettingsStoreTest, AnswersLandingAfterSignOutStoreAndShowNothing)
{
    struct Case {
        const char *name;
        // Starts the request whose answer is late.
        std::function<QCoro::Task<>(SettingsStore &)> request;
    };
    const std::vector<Case> cases = {
        {"the user", [this](SettingsStore &) -> QCoro::Task<> { co_await settingsService()->fetchUser(); }},
        {"the session's first load (addresses and tags)",
         [this](SettingsStore &) -> QCoro::Task<> { co_await settingsService()->init(); }},
        {"a password change",
         [](SettingsStore &s) -> QCoro::Task<> {
             co_await s.updatePasswordAsync(QStringLiteral("N3wPassword"), AppLocalizations(LocaleEnum::en));
         }},
    };
    server().accessIps = wire(addresses(2));
    server().tags = wire(tagsFrom(2));
    // Called after the sign-in, which loads some of these paths itself and would otherwise be held
    // as well. The held answers wait on the server until releaseHeld().
    const auto holdAnswers = [this] {
        for (const char *path : {"/user", "/tags", "/accessips", "/set-password"})
            api.addFault(FakeFault::held().on(QString(), QString::fromLatin1(path)));
    };
    const auto restoreSamplePassword = [this] {
        api.state().findAccount(QString::fromLatin1(tervane::testing::FakeApiState::sampleEmail))->password =
            QString::fromLatin1(tervane::testing::FakeApiState::samplePassword);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clearSnackBars();
        api.clearFaults();
        // The late password change of the case before has reached the server.
        restoreSamplePassword();
        signInAccount();
        SettingsStore &s = makeSettings();
        holdAnswers();
        const auto late = tervane::testing::start(c.request(s));
        ASSERT_TRUE(answered([&] { return api.heldCount() > 0; }));
        // The request is with the server and unanswered, which is the state the sign-out has to
        // meet. Once released, the answer may end its task but must change neither the service nor
        // the store, nor bring back the stored password.
        ASSERT_FALSE(late->done);

        finish(s.logOutRequestAsync());
        ASSERT_FALSE(late->done) << "the answer is still on its way";
        api.releaseHeld();
        ASSERT_TRUE(drive(*clock, [&] { return late->done; }));
        processPostedEvents();
        EXPECT_EQ(s.user(), domain::UserModel());
        EXPECT_EQ(settingsService()->user(), domain::UserModel());
        EXPECT_TRUE(s.accessIpList().isEmpty());
        EXPECT_TRUE(s.tagsList().isEmpty());
        EXPECT_TRUE(snackBars.isEmpty()) << snackBars.value(0).text.toStdString();
        EXPECT_FALSE(preferencesBytes().contains(data::keys::passwordUser.toUtf8()));
    }

    // The next session's first load holds each entry once, whatever the old load still had on
    // its way.
    api.clearFaults();
    restoreSamplePassword();
    signInAccount();
    SettingsStore &s = makeSettings();
    holdAnswers();
    const auto old = tervane::testing::start(settingsService()->init());
    ASSERT_TRUE(answered([&] { return api.heldCount() > 0; }));
    finish(s.logOutRequestAsync());
    // Lifts the hold for the new session's requests, while the answers to the old init() are let
    // go only after the new one has finished. An old page accepted then would give four addresses
    // in place of two.
    api.clearFaults();
    signInAccount();
    SettingsStore &next = makeSettings();
    finish(settingsService()->init());
    api.releaseHeld();
    ASSERT_TRUE(drive(*clock, [&] { return old->done; }));
    processPostedEvents();
    EXPECT_EQ(next.accessIpList(), addresses(2));
    EXPECT_EQ(next.tagsList(), tagsFrom(2));
}

TEST_F(SettingsStoreTest, AccountDeletionEndsTheSessionOnceTheServerAcceptsIt)
{
    OpenedLinks mail(QStringLiteral("mailto"));
    // However the e-mail-sent dialog then closes, or though it never shows.
    struct Case {
        const char *name;
        // The sheet was closed while the request ran.
        bool sheetClosedEarly;
        // What happens after the answer; the session has ended before it.
        std::function<void(SettingsStore &)> then;
        // Whether this way of closing leads to /login; the session has ended in each of the cases,
        // so it is the page alone that differs.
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
        // The case before may have ended at /login, which would satisfy the check on the page
        // without a move.
        router()->go(QStringLiteral("/settings"));
        signInAccount();
        SettingsStore &s = makeSettings();
        if (c.sheetClosedEarly) {
            api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/send-deletion-link")).count(1));
            const auto deletion = tervane::testing::start(s.deleteAccountAsync());
            ASSERT_TRUE(answered([&] { return api.heldCount() == 1; }));
            // Closing comes before the answer, so no dialog will be left to close later. The store
            // then goes to /login by itself when the request succeeds; in the other cases it stays
            // where it is until one of the two closing calls is made.
            s.leaveAfterAccountDeletion();
            api.releaseHeld();
            ASSERT_TRUE(drive(*clock, [&] { return deletion->done; }));
        } else {
            finish(s.deleteAccountAsync());
        }
        processPostedEvents();
        EXPECT_EQ(session()->sessionState(), domain::SessionState::unauthorized);
        EXPECT_EQ(storedValue(data::keys::sessionState).toString(), QStringLiteral("unauthorized"));
        expectNoSecretsStored();
        EXPECT_EQ(router()->location() == u"/login", c.sheetClosedEarly) << "the dialog stays until it closes";

        c.then(s);
        if (c.signInPage) {
            EXPECT_TRUE(drive(*clock, [&] { return router()->location() == u"/login"; }));
        } else {
            // Nothing is expected to happen here, so the test first lets outstanding answers come
            // in; a late move to /login would show after that.
            ASSERT_TRUE(tervane::testing::waitForAnswers(*clock));
            EXPECT_NE(router()->location(), QStringLiteral("/login"));
        }
    }
}

TEST_F(SettingsStoreTest, AccountDeletionTakesNoSecondRequestAndCanBeRepeatedAfterAFailure)
{
    signInAccount();
    SettingsStore &s = makeSettings();
    errors.clear();
    api.addFault(FakeFault::status(500).on(QStringLiteral("POST"), QStringLiteral("/send-deletion-link")).count(1));
    finish(s.deleteAccountAsync());
    // Both flags are down after the failure: the first lets a new request through, the second says
    // that no mail was sent.
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_FALSE(s.isAccountDeletionEmailSent());
    EXPECT_EQ(errors.size(), 1);

    // A second tap while the request runs.
    api.clearJournal();
    api.addFault(FakeFault::held().on(QStringLiteral("POST"), QStringLiteral("/send-deletion-link")).count(1));
    const auto first = tervane::testing::start(s.deleteAccountAsync());
    ASSERT_TRUE(answered([&] { return api.heldCount() == 1; }));
    EXPECT_TRUE(s.isDeletingAccount());
    // Starts while the first is held, so it has to end without a request of its own. The journal
    // counts one request and the server one link sent, and the flags afterwards are those of a
    // single deletion.
    const auto second = tervane::testing::start(s.deleteAccountAsync());
    api.releaseHeld();
    ASSERT_TRUE(drive(*clock, [&] { return first->done && second->done; }));
    EXPECT_EQ(requests("POST", "/send-deletion-link").size(), 1);
    EXPECT_EQ(server().deletionLinksSent, 1);
    EXPECT_FALSE(s.isDeletingAccount());
    EXPECT_TRUE(s.isAccountDeletionEmailSent());
}

TEST_F(SettingsStoreTest, ProtocolAndPushChangesGoThroughTheService)
{
    // The flag shown needs the system's permission too; a refusal here would make the stored true
    // read as false below.
    notificationPermission = true;
    SettingsStore &s = makeSettings();
    finish(s.changeProtocolAsync(TypeProxyEnum::vless));
    EXPECT_EQ(s.typeProxy(), TypeProxyEnum::vless);
    EXPECT_EQ(storedValue(data::keys::protocol).toString(), QStringLiteral("VLESS"));

    finish(s.changeFlagPushNotificationAsync(true));
    EXPECT_TRUE(s.flagPushNotification());
    EXPECT_EQ(storedValue(data::keys::pushNotification), QVariant(true));
    ASSERT_NO_FATAL_FAILURE(makePreferencesUnwritable());
    finish(s.changeFlagPushNotificationAsync(false));
    // The new value could not be written, so the flag is back at true, the last value that was
    // stored.
    EXPECT_TRUE(s.flagPushNotification());
}

// --- checks ----------------------------------------------------------------------------------

// The program's proxy checker and speed test measure on the device: here through a loopback HTTP
// proxy against loopback stand-ins of the services they measure with, which the program is pointed
// at as it reads them, before it starts.
class SettingsChecksTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        // The servers listen first because their addresses go into the environment, and the
        // environment and the TLS defaults are set before the base SetUp() opens the program. The
        // echo service gets one variable and the speed service the two others.
        ASSERT_TRUE(proxy.listen());
        ASSERT_TRUE(echo.listen());
        ASSERT_TRUE(speed.listen());
        for (const char *name : {"TERVANE_IP_ECHO_URL", "TERVANE_SPEED_TEST_URL", "TERVANE_LATENCY_PROBE_URL"})
            tervane::testing::setTestEnvironment(
                name, (std::string_view(name) == "TERVANE_IP_ECHO_URL" ? echo.address() : speed.address()).toUtf8());
        // The default configuration belongs to the whole process; it is kept so that TearDown()
        // can put it back for the tests that follow.
        savedTls = QSslConfiguration::defaultConfiguration();
        QSslConfiguration::setDefaultConfiguration(tervane::testing::LoopbackTls::clientConfiguration());
        ASSERT_NO_FATAL_FAILURE(SettingsStoreTest::SetUp());
    }
    void TearDown() override
    {
        // The program closes before the settings it was started with are taken back, so it does
        // not run on with others.
        SettingsStoreTest::TearDown();
        QSslConfiguration::setDefaultConfiguration(savedTls);
        for (const char *name : {"TERVANE_IP_ECHO_URL", "TERVANE_SPEED_TEST_URL", "TERVANE_LATENCY_PROBE_URL"})
            tervane::testing::clearTestEnvironment(name);
    }

    // Runs a started measurement to its end as the checker's own tests do: the loopback traffic
    // settles before the clock moves to the next deadline, so no probe times out on its way.
    void measure(const std::shared_ptr<tervane::testing::Outcome<void>> &outcome)
    {
        // The task is looked at after the network has settled and before the clock moves, so the
        // clock is not pushed on once it has ended. No next deadline while it is unfinished means
        // that nothing is left to wake it; the failure then leaves this function alone, hence the
        // ASSERT_NO_FATAL_FAILURE around its callers.
        while (true) {
            tervane::testing::settleNetwork();
            if (outcome->done)
                break;
            ASSERT_TRUE(clock->advanceToNext()) << "the measurement stalled";
        }
        // Brings an exception of the measurement to the test, which would otherwise go by unseen.
        outcome->rethrow();
    }
    void measure(QCoro::Task<> task) { measure(tervane::testing::start(std::move(task))); }

    [[nodiscard]] domain::CheckProxyModel entry(quint16 port) const
    {
        return {.host = tervane::testing::FakeHttpProxy::host(), .port = QString::number(port)};
    }

    // A port nobody listens on: a server took it and let it go.
    static quint16 closedPort()
    {
        // Port 0 lets the system choose a free one. The server closes as it goes out of scope,
        // after its port has been read.
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    tervane::testing::FakeHttpProxy proxy{*clock};
    tervane::testing::FakeIpEchoService echo;
    tervane::testing::FakeSpeedTestService speed;
    QSslConfiguration savedTls;
};

TEST_F(SettingsChecksTest, ProxyCheckShowsItsFlagAndReplacesTheResults)
{
    SettingsStore &s = makeSettings();
    // Started and not awaited, so the flag can be seen raised; the speed test has a flag of its
    // own, which stays down.
    const auto task = tervane::testing::start(s.checkProxyAsync({entry(proxy.port())}));
    EXPECT_TRUE(s.isLoadingCheckProxy());
    EXPECT_FALSE(s.isLoadingCheckSpeed());
    ASSERT_NO_FATAL_FAILURE(measure(task));
    EXPECT_FALSE(s.isLoadingCheckProxy());
    ASSERT_EQ(s.checkResultProxyList().size(), 1);
    EXPECT_EQ(s.checkResultProxyList()[0].host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.checkResultProxyList()[0].port, proxy.port());
    EXPECT_TRUE(s.checkResultProxyList()[0].isWorking);
    // The echo service was asked once, so the working result rests on a request that arrived and
    // not on the connection to the proxy alone.
    EXPECT_EQ(echo.requests().size(), 1);

    // A proxy that cannot be reached is a result too, and replaces the earlier ones.
    errors.clear();
    const quint16 closed = closedPort();
    ASSERT_NO_FATAL_FAILURE(measure(s.checkProxyAsync({entry(closed)})));
    ASSERT_EQ(s.checkResultProxyList().size(), 1);
    EXPECT_EQ(s.checkResultProxyList()[0].port, closed);
    EXPECT_FALSE(s.checkResultProxyList()[0].isWorking);
    EXPECT_FALSE(s.isLoadingCheckProxy());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SettingsChecksTest, SpeedTestUsesTheDefaultProtocolAndSurvivesClearingTheProxyCheck)
{
    domain::ProxyModel own;
    own.id = 42;
    own.ip = tervane::testing::FakeHttpProxy::host();
    own.portHttp = proxy.port();
    // The proxy names no protocol itself, so the one set in the settings decides how it is
    // measured.
    own.typeProtocol = TypeProxyEnum::none;
    SettingsStore &s = makeSettings();

    // A protocol the speed test cannot measure through: the proxy is never asked.
    finish(s.changeProtocolAsync(TypeProxyEnum::shadowsocks));
    // Shadowsocks ends before a connection through the proxy is tried, yet the proxy still gets
    // its entry in the results.
    finish(s.checkSpeedAsync({own}));
    ASSERT_EQ(s.checkResultSpeedList().size(), 1);
    EXPECT_EQ(s.checkResultSpeedList()[0].proxy.id, 42);
    EXPECT_TRUE(proxy.connectRequests().isEmpty());

    // With HTTP as the default the proxy is measured as an HTTP proxy: the road it took is what
    // tells. The proxy's throttle moves the data on the clock, so the measurement's time boxes end.
    finish(s.changeProtocolAsync(TypeProxyEnum::http));
    proxy.options.throttle = tervane::testing::Throttle{64 * 1024, 50ms};
    const auto task = tervane::testing::start(s.checkSpeedAsync({own}));
    EXPECT_TRUE(s.isLoadingCheckSpeed());
    EXPECT_FALSE(s.isLoadingCheckProxy());
    ASSERT_NO_FATAL_FAILURE(measure(task));
    EXPECT_FALSE(s.isLoadingCheckSpeed());
    // One entry again: this run replaced the result of the shadowsocks run and did not append to
    // it.
    ASSERT_EQ(s.checkResultSpeedList().size(), 1);
    EXPECT_EQ(s.checkResultSpeedList()[0].proxy.id, 42);
    EXPECT_FALSE(proxy.connectRequests().isEmpty()) << "measured through the proxy as HTTP";

    ASSERT_NO_FATAL_FAILURE(measure(s.checkProxyAsync({entry(proxy.port())})));
    ASSERT_EQ(s.checkResultProxyList().size(), 1);
    // The two checks keep separate results, so clearing the proxy check leaves the single speed
    // result in place.
    s.clearResultCheckProxy();
    EXPECT_TRUE(s.checkResultProxyList().isEmpty());
    EXPECT_EQ(s.checkResultSpeedList().size(), 1);
}

} // namespace
