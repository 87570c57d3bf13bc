/*
 * Runs the three settings repositories against real preferences kept in a temporary folder. Values
 * are planted or inspected directly in the key-value store, while the repositories reach the same
 * store through the preferences, so both views can be compared. Failed writes are produced by
 * swapping the store's writer for one that returns false. The flavour tests also watch the URL
 * switcher, which shares its runtime flavour with the repository.
 */
#include "data/local_settings/debug_settings_repository_impl.h"
#include "data/local_settings/locale_repository_impl.h"
#include "data/local_settings/session_repository_impl.h"
#include "data/network/api_base_url_switcher.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/preferences_write_error.h"
#include "data/preferences/secret_key_storage.h"
#include "shared/constants/runtime_flavor.h"
#include "testing/support/run_task.h"
#include "testing/support/test_environment.h"

#include <gtest/gtest.h>

#include <QSaveFile>
#include <QTemporaryDir>

using namespace tervane::data;
using tervane::domain::SessionState;
using tervane::shared::Flavor;
using tervane::testing::runTask;

namespace {

const QString primaryUrl = QStringLiteral("https://primary.test/api/web/v1/1");
const QString fallbackUrl = QStringLiteral("https://fallback.test/api/web/v1/1");

class LocalSettingsTest : public ::testing::Test {
protected:
    // The members, the switcher included, are built before SetUp runs, so the URL list set here
    // has to be read after the switcher's constructor.
    void SetUp() override
    {
        // The order matters: the first address in the comma-separated list is the primary one.
        tervane::testing::setTestEnvironment("TERVANE_API_BASE_URLS",
                                             (primaryUrl + QLatin1Char(',') + fallbackUrl).toUtf8());
    }
    void TearDown() override { tervane::testing::clearTestEnvironment("TERVANE_API_BASE_URLS"); }

    // Declared first because the store and the key file take their paths from it; being destroyed
    // last, the folder also outlasts them.
    QTemporaryDir dir;
    std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>(dir.filePath(QStringLiteral("p.json")));
    std::shared_ptr<AppPreferences> preferences = std::make_shared<AppPreferences>(
        store,
        std::make_shared<EncryptedStore>(store,
                                         std::make_shared<KeyFileStorage>(dir.filePath(QStringLiteral("p.key")))));
    std::shared_ptr<tervane::shared::RuntimeFlavor> flavor = std::make_shared<tervane::shared::RuntimeFlavor>();
    std::shared_ptr<ApiBaseUrlSwitcher> switcher = std::make_shared<ApiBaseUrlSwitcher>(flavor);
};

} // namespace

// The names are written straight into the store, which allows text that saveState could not
// produce.
TEST_F(LocalSettingsTest, SessionStateReadsBackByExactName)
{
    SessionRepositoryImpl repository(preferences);
    struct Case {
        const char *name;
        std::optional<QString> stored;
        std::optional<SessionState> expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"unauthorized", QStringLiteral("unauthorized"), SessionState::unauthorized},
        {"guest", QStringLiteral("guest"), SessionState::guest},
        {"authenticated", QStringLiteral("authenticated"), SessionState::authenticated},
        {"other letter case", QStringLiteral("Guest"), std::nullopt},
        {"unknown name", QStringLiteral("admin"), std::nullopt},
        {"empty text", QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            ASSERT_TRUE(store->setString(keys::sessionState, *c.stored));
        } else {
            // Clears what an earlier case left, so the nothing stored case does not depend on its
            // place in the list.
            store->remove(keys::sessionState);
        }
        EXPECT_EQ(runTask(repository.fetchState()), c.expected);
    }
}

TEST_F(LocalSettingsTest, SessionStateIsStoredByNameAndAFailedWriteThrows)
{
    SessionRepositoryImpl repository(preferences);
    runTask(repository.saveState(SessionState::guest));
    EXPECT_EQ(store->getString(keys::sessionState), QStringLiteral("guest"));

    // From here on every write by this store reports failure.
    store->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    EXPECT_THROW(runTask(repository.saveState(SessionState::authenticated)), PreferencesWriteError);
    // The refused value must not linger in memory either: the read still gives guest, not
    // authenticated.
    EXPECT_EQ(runTask(repository.fetchState()), SessionState::guest);
}

TEST_F(LocalSettingsTest, LocalisationAndThemeFlags)
{
    LocaleRepositoryImpl repository(preferences);
    // Qt treats null and empty strings as equal, so this accepts either for a localisation that
    // was never stored.
    EXPECT_EQ(runTask(repository.fetchLocalization()), QString());
    runTask(repository.updateLocalization(QStringLiteral("ru")));
    EXPECT_EQ(runTask(repository.fetchLocalization()), QStringLiteral("ru"));
    EXPECT_EQ(runTask(repository.fetchIsDarkMode()), std::make_pair(false, false));

    // A failed write does not stop the caller (start-up saves the platform's language).
    store->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    // Unlike saveState, this call must return normally on a failed write, and the read below shows
    // the earlier language still in place.
    runTask(repository.updateLocalization(QStringLiteral("en")));
    EXPECT_EQ(runTask(repository.fetchLocalization()), QStringLiteral("ru"));
}

TEST_F(LocalSettingsTest, SavingAFlavourStoresItsNameAndReturnsToThePrimaryUrl)
{
    DebugSettingsRepositoryImpl repository(preferences, switcher, flavor);
    // Starting from the fallback makes the return visible; from the primary address the check
    // below would pass even without a reset.
    switcher->setActiveUrl(fallbackUrl);
    ASSERT_EQ(switcher->activeBaseUrl(), fallbackUrl);

    EXPECT_TRUE(runTask(repository.updateServerFlavor(Flavor::develop)));
    EXPECT_EQ(store->getString(keys::debugServerFlavor), QStringLiteral("develop"));
    EXPECT_EQ(switcher->activeBaseUrl(), primaryUrl);

    // A write that fails leaves the switcher where it is.
    switcher->setActiveUrl(fallbackUrl);
    store->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    // The repository returns false before it reaches the reset, so the fallback stays active.
    EXPECT_FALSE(runTask(repository.updateServerFlavor(Flavor::production)));
    EXPECT_EQ(switcher->activeBaseUrl(), fallbackUrl);
}

TEST_F(LocalSettingsTest, ReadingAStoredFlavourReturnsToThePrimaryUrlOnlyOnAMatch)
{
    DebugSettingsRepositoryImpl repository(preferences, switcher, flavor);
    struct Case {
        const char *name;
        std::optional<QString> stored;
        std::optional<Flavor> expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"develop", QStringLiteral("develop"), Flavor::develop},
        {"production", QStringLiteral("production"), Flavor::production},
        {"unknown", QStringLiteral("staging"), std::nullopt},
    };
    // The stored value is not removed between cases, so the nothing stored case has to come first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            ASSERT_TRUE(store->setString(keys::debugServerFlavor, *c.stored));
        }
        // Set again on each pass, since a matching case moves the switcher to the primary address.
        switcher->setActiveUrl(fallbackUrl);
        EXPECT_EQ(repository.fetchServerFlavor(), c.expected);
        EXPECT_EQ(switcher->activeBaseUrl(), c.expected ? primaryUrl : fallbackUrl);
    }
}

// Covers both sides of the comparison with the runtime flavour: saving the same flavour keeps the
// session, saving another one erases it.
TEST_F(LocalSettingsTest, MovingToOtherServersErasesTheirTokensAndPassword)
{
    DebugSettingsRepositoryImpl repository(preferences, switcher, flavor);
    // An ASSERT failing inside the lambda leaves the lambda alone, not the whole test.
    const auto signIn = [&] {
        ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("acc"))));
        ASSERT_TRUE(runTask(preferences->saveRefreshToken(QStringLiteral("ref"))));
        ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("me@x.io"), QStringLiteral("pw"))));
    };
    // The runtime flavour is the side that updateServerFlavor compares with, so it is fixed before
    // anything is saved.
    flavor->setFlavor(Flavor::production);
    signIn();

    // Storing the flavour already in force changes no servers.
    EXPECT_TRUE(runTask(repository.updateServerFlavor(Flavor::production)));
    EXPECT_EQ(runTask(preferences->accessToken()), QStringLiteral("acc"));
    EXPECT_EQ(runTask(preferences->passwordUser()), QStringLiteral("pw"));

    // Develop differs from the production flavour set above, so this save goes on to erase the
    // session data.
    EXPECT_TRUE(runTask(repository.updateServerFlavor(Flavor::develop)));
    EXPECT_EQ(runTask(preferences->accessToken()), QString());
    EXPECT_EQ(runTask(preferences->refreshToken()), QString());
    EXPECT_EQ(runTask(preferences->passwordUser()), QString());
    // The e-mail address survives the erase; the tokens and the password are what reads back
    // empty.
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("me@x.io"));
}

TEST_F(LocalSettingsTest, DebugSettingsGoThroughThePreferences)
{
    DebugSettingsRepositoryImpl repository(preferences, switcher, flavor);
    // With nothing stored yet, the read gives the defaults.
    EXPECT_EQ(runTask(repository.fetchDebugSettings()), AppPreferences::defaultDebugSettings());
    auto settings = AppPreferences::defaultDebugSettings();
    settings.isEnabled = true;
    settings.mockPortHttp = 8000;
    runTask(repository.updateDebugSettings(settings));
    EXPECT_EQ(runTask(repository.fetchDebugSettings()), settings);

    store->setWriterForTesting([](QSaveFile &, const QByteArray &) { return false; });
    settings.isEnabled = false;
    // The preferences report the failed write as false, and the repository turns that into the
    // exception.
    EXPECT_THROW(runTask(repository.updateDebugSettings(settings)), PreferencesWriteError);
}
