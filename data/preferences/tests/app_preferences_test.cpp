/*
 * Checks the application's preferences mostly against real files in a temporary directory: a test
 * writes through one AppPreferences object, then reads back through a second one opened on the
 * same directory, as a later run of the program would. The raw key-value store over the same file
 * shows under which names values were kept, and lets a test plant old or damaged entries before
 * new preferences are opened. The encryption key lies in that directory too, so secrets saved by
 * one object can be decrypted by the next. Asynchronous calls go through runTask, which hands
 * their results to the assertions.
 */
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/preference_keys.h"
#include "data/preferences/secret_key_storage.h"
#include "testing/support/run_task.h"

#include "build_settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tervane::data;
using tervane::domain::DebugSettingsModel;
using tervane::testing::runTask;

namespace {

// GoogleTest constructs a new fixture for every test, so each starts in a directory of its own
// with no settings and no key.
class AppPreferencesTest : public ::testing::Test {
protected:
    // Must stay declared before `preferences`: members are initialised in order of declaration,
    // and openPreferences() already uses the directory's path. Destruction runs the other way, so
    // the fixture lets go of its preferences before the directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<AppPreferences> preferences = openPreferences();

    // Tests keep the key in a file beside the preferences: no secret service is asked.
    std::shared_ptr<AppPreferences> openPreferences()
    {
        // The key file's path is the same on every call. With another path, a second object would
        // not find the first one's key and could not decrypt what that one saved.
        return AppPreferences::open(dir.path(),
                                    std::make_shared<KeyFileStorage>(dir.filePath(QStringLiteral("preferences.key"))));
    }

    // The raw file store underneath, as a later run would load it.
    KeyValueStore rawStore()
    {
        // Shows the file as it is at the time of the call, so tests call this again after a change
        // instead of keeping an earlier store.
        KeyValueStore store(dir.filePath(QStringLiteral("preferences.json")));
        store.load();
        return store;
    }
};

// One setting: its default on a fresh store, a write, and its reading in a later run.
struct RoundTrip {
    // The name in the file, spelled out rather than taken from the key constants: changing a
    // constant would orphan the settings users already have, and fails here.
    const char *key;
    // Takes the preferences as an argument, so that one reader serves both the object that wrote
    // the value and the one opened later.
    std::function<QVariant(AppPreferences &)> read;
    std::function<bool(AppPreferences &)> write;
    // An invalid QVariant() stands for a setting read as std::nullopt, a QVariant holding an empty
    // QString for one read as plain text; the two do not compare equal.
    QVariant absent;
    QVariant written;
};

// Keeps "not set" apart from "set to an empty string": std::nullopt becomes an invalid QVariant,
// an empty string a valid one.
QVariant optional(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The variant holds a qint64, which is why the table expects qint64(42) and not a plain 42.
QVariant optional(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

TEST_F(AppPreferencesTest, EverySettingReadsItsDefaultWhenAbsentAndRoundTrips)
{
    // The rows share one preferences object, so their order matters. The e-mail row also saves the
    // password "pw"; placed before the password row, it would make that row's check for an empty
    // default fail.
    const RoundTrip cases[] = {
        {"TervaneAccessToken", [](AppPreferences &p) { return QVariant(runTask(p.accessToken())); },
         [](AppPreferences &p) { return runTask(p.saveAccessToken(QStringLiteral("acc"))); }, QString(),
         QStringLiteral("acc")},
        {"TervaneRefreshToken", [](AppPreferences &p) { return QVariant(runTask(p.refreshToken())); },
         [](AppPreferences &p) { return runTask(p.saveRefreshToken(QStringLiteral("ref"))); }, QString(),
         QStringLiteral("ref")},
        {"TervanePasswordUser", [](AppPreferences &p) { return QVariant(runTask(p.passwordUser())); },
         [](AppPreferences &p) { return runTask(p.savePassword(QStringLiteral("pw"))); }, QString(),
         QStringLiteral("pw")},
        {"TervaneEmailUser", [](AppPreferences &p) { return QVariant(p.emailUser()); },
         [](AppPreferences &p) {
             return runTask(p.saveLoginInformation(QStringLiteral("a@b.c"), QStringLiteral("pw")));
         },
         QString(), QStringLiteral("a@b.c")},
        {"TervaneSelectedProxySource", [](AppPreferences &p) { return optional(p.selectedProxySource()); },
         [](AppPreferences &p) { return runTask(p.saveSelectedProxySource(QStringLiteral("local"))); }, QVariant(),
         QStringLiteral("local")},
        {"TervaneIdSelectedLocalProxy", [](AppPreferences &p) { return optional(p.idSelectedLocalProxy()); },
         [](AppPreferences &p) { return runTask(p.saveIdSelectedLocalProxy(42)); }, QVariant(), qint64(42)},
        {"TervaneSessionState", [](AppPreferences &p) { return optional(p.sessionState()); },
         [](AppPreferences &p) { return runTask(p.saveSessionState(QStringLiteral("guest"))); }, QVariant(),
         QStringLiteral("guest")},
        {"TervaneLocalization", [](AppPreferences &p) { return QVariant(p.localization()); },
         [](AppPreferences &p) { return runTask(p.saveLocalization(QStringLiteral("ru"))); }, QString(),
         QStringLiteral("ru")},
        {"TervaneProtocol", [](AppPreferences &p) { return QVariant(p.protocol()); },
         [](AppPreferences &p) { return runTask(p.saveProtocol(QStringLiteral("SOCKS5"))); }, QStringLiteral("HTTP(S)"),
         QStringLiteral("SOCKS5")},
        {"TervanePushNotification", [](AppPreferences &p) { return QVariant(p.flagPushNotification()); },
         [](AppPreferences &p) { return runTask(p.saveFlagPushNotification(true)); }, false, true},
        {"TervaneIsAcceptTerms", [](AppPreferences &p) { return QVariant(p.isAcceptTerms()); },
         [](AppPreferences &p) { return runTask(p.saveIsAcceptTerms()); }, false, true},
        {"TervaneDebugServerFlavor", [](AppPreferences &p) { return optional(p.debugServerFlavor()); },
         [](AppPreferences &p) { return runTask(p.saveDebugServerFlavor(QStringLiteral("develop"))); }, QVariant(),
         QStringLiteral("develop")},
        {"TervaneLocalProxySecret:7",
         [](AppPreferences &p) { return optional(runTask(p.getLocalProxySecret(keys::localProxySecret(7)))); },
         [](AppPreferences &p) {
             // keys::localProxySecret(7) gives the name in this row, "TervaneLocalProxySecret:7":
             // the id follows the colon.
             return runTask(p.saveLocalProxySecret(keys::localProxySecret(7), QStringLiteral("lp")));
         },
         QVariant(), QStringLiteral("lp")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The default has to be read before the write below, while the setting is still absent.
        EXPECT_EQ(c.read(*preferences), c.absent);
        EXPECT_TRUE(c.write(*preferences));
        // A getter and setter that agreed on a wrong name would still round-trip; only the raw
        // file shows the name really used.
        EXPECT_TRUE(rawStore().contains(QString::fromLatin1(c.key)));
        // Opened after the write, so the value must come from the disk and, for a secret, be
        // decrypted with the key from the key file.
        auto later = openPreferences();
        EXPECT_EQ(c.read(*later), c.written);
    }
    // Nothing writes the theme flags; both read false.
    EXPECT_EQ(preferences->getIsDarkMode(), std::make_pair(false, false));
}

TEST_F(AppPreferencesTest, EncryptedSettingsAreNotReadableInTheFile)
{
    // The saves are asserted because a secret that was never stored would be missing from the file
    // as well, and the checks below would prove nothing.
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("access-secret"))));
    ASSERT_TRUE(
        runTask(preferences->saveLoginInformation(QStringLiteral("me@example.com"), QStringLiteral("pass-secret"))));
    ASSERT_TRUE(runTask(preferences->saveNewPassword(QStringLiteral("new-secret"))));
    QFile file(dir.filePath(QStringLiteral("preferences.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("access-secret"));
    EXPECT_FALSE(bytes.contains("pass-secret"));
    EXPECT_FALSE(bytes.contains("new-secret"));
    // Finding this text also shows that the file was written and can be searched for plain text,
    // which gives the three negative checks their meaning.
    EXPECT_TRUE(bytes.contains("me@example.com")); // the e-mail is a plain setting
}

TEST_F(AppPreferencesTest, SelectionIsKeptPerUserUnderTheTrimmedLowerCasedEmail)
{
    struct Case {
        const char *name;
        QString email;
        QString key;
    };
    const Case cases[] = {
        {"no e-mail", QString(), QStringLiteral("TervaneIdSelectedProxy")},
        {"blanks only", QStringLiteral("   "), QStringLiteral("TervaneIdSelectedProxy")},
        {"padded, mixed case", QStringLiteral("  Ann.Lee@Example.COM \t"),
         QStringLiteral("TervaneIdSelectedProxy:ann.lee@example.com")},
    };
    // Raised before each save, so the cases store 101, 102 and 103, and an id from an earlier case
    // cannot pass for the current one.
    qint64 id = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets an empty store, so no selection or e-mail carries over from the case
        // before.
        auto store = std::make_shared<KeyValueStore>();
        AppPreferences prefs(store, std::make_shared<EncryptedStore>(
                                        store, std::make_shared<KeyFileStorage>(dir.filePath(QStringLiteral("k")))));
        // A null QString leaves the e-mail unset, while "   " is stored as it is: trimming then
        // leaves nothing, and the bare key must be used just the same.
        if (!c.email.isNull()) {
            ASSERT_TRUE(store->setString(keys::emailUser, c.email));
        }
        EXPECT_EQ(prefs.selectedProxyKey(), c.key);
        ASSERT_TRUE(runTask(prefs.saveIdSelectedProxy(++id)));
        // Read straight from the store, to prove that the save used the expected key and not
        // merely that save and get agree.
        EXPECT_EQ(store->getInt(c.key), id);
        EXPECT_EQ(runTask(prefs.getIdSelectedProxy()), id);
    }
}

TEST_F(AppPreferencesTest, UsersKeepTheirOwnSelections)
{
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("one@x.io"), QStringLiteral("pw"))));
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(1)));
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("two@x.io"), QStringLiteral("pw"))));
    // The second user must see no selection at all, not the first user's 1.
    EXPECT_EQ(runTask(preferences->getIdSelectedProxy()), std::nullopt);
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(2)));
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("ONE@x.io"), QStringLiteral("pw"))));
    EXPECT_EQ(runTask(preferences->getIdSelectedProxy()), 1);
}

TEST_F(AppPreferencesTest, SelectionUnderTheBareKeyMovesToThePerUserKey)
{
    auto raw = rawStore();
    // Planted through the raw store, since saving through preferences with an e-mail set would
    // write the per-user key at once.
    ASSERT_TRUE(raw.setInt(keys::idSelectedProxy, 55));
    ASSERT_TRUE(raw.setString(keys::emailUser, QStringLiteral("User@Mail.ru")));
    auto prefs = openPreferences();

    // The read itself performs the move, which is why the raw store is loaded only afterwards.
    EXPECT_EQ(runTask(prefs->getIdSelectedProxy()), 55);
    auto after = rawStore();
    EXPECT_EQ(after.getInt(QStringLiteral("TervaneIdSelectedProxy:user@mail.ru")), 55);
    EXPECT_FALSE(after.contains(keys::idSelectedProxy));
    // The bare key is gone by now, so this answer can only come from the per-user key.
    EXPECT_EQ(runTask(prefs->getIdSelectedProxy()), 55);
}

TEST_F(AppPreferencesTest, SignOutErasesTokensPasswordAndBareSelectionOnly)
{
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("acc"))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(QStringLiteral("ref"))));
    // Has to come before the login below: once an e-mail is stored, the selection goes to the
    // per-user key and no bare one would exist to erase.
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(3))); // bare: no e-mail yet
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("me@x.io"), QStringLiteral("pw"))));
    ASSERT_TRUE(runTask(preferences->saveIdSelectedProxy(9))); // per user
    ASSERT_TRUE(runTask(preferences->saveSessionState(QStringLiteral("authenticated"))));
    ASSERT_TRUE(runTask(preferences->saveLocalProxySecret(keys::localProxySecret(1), QStringLiteral("lp"))));

    EXPECT_TRUE(runTask(preferences->clearCurrentUserData()));

    auto later = openPreferences();
    EXPECT_EQ(runTask(later->accessToken()), QString());
    EXPECT_EQ(runTask(later->refreshToken()), QString());
    EXPECT_EQ(runTask(later->passwordUser()), QString());
    // Checked in the raw file because the getter, with an e-mail stored, answers 9 from the
    // per-user key and would not reveal a leftover bare entry.
    EXPECT_FALSE(rawStore().contains(keys::idSelectedProxy));
    EXPECT_EQ(later->emailUser(), QStringLiteral("me@x.io"));
    EXPECT_EQ(runTask(later->getIdSelectedProxy()), 9);
    EXPECT_EQ(later->sessionState(), QStringLiteral("authenticated"));
    // Reading this secret back also shows that signing out leaves the encryption key in place.
    EXPECT_EQ(runTask(later->getLocalProxySecret(keys::localProxySecret(1))), QStringLiteral("lp"));
    // Clearing again has nothing left to remove and still succeeds.
    EXPECT_TRUE(runTask(later->clearCurrentUserData()));
}

TEST_F(AppPreferencesTest, LoginInformationWithAnEmptyPasswordKeepsTheEarlierOneAndReportsFalse)
{
    ASSERT_TRUE(runTask(preferences->saveLoginInformation(QStringLiteral("a@x.io"), QStringLiteral("first"))));
    EXPECT_FALSE(runTask(preferences->saveLoginInformation(QStringLiteral("b@x.io"), QString())));
    EXPECT_EQ(preferences->emailUser(), QStringLiteral("b@x.io"));
    EXPECT_EQ(runTask(preferences->passwordUser()), QStringLiteral("first"));
}

TEST_F(AppPreferencesTest, UndecryptableAccessTokenIsDroppedOtherSecretsFail)
{
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("acc"))));
    ASSERT_TRUE(runTask(preferences->saveRefreshToken(QStringLiteral("ref"))));
    auto raw = rawStore();
    for (const auto &key : {keys::accessToken, keys::refreshToken}) {
        // A secret takes two entries: its name leads to the cipher text, and the cipher text is
        // itself a key, whose value is the index of the initialisation vector. Only the second
        // entry is spoilt here.
        const QString cipher = raw.getString(key).value();
        ASSERT_TRUE(raw.setString(cipher, QStringLiteral("99"))); // index outside the vector list
    }
    auto later = openPreferences();

    // A token that cannot be decrypted reads as empty, like one never saved, and the read removes
    // its entry; the refresh token with the same damage throws instead.
    EXPECT_EQ(runTask(later->accessToken()), QString());
    EXPECT_FALSE(rawStore().contains(keys::accessToken));
    EXPECT_EQ(runTask(later->accessToken()), QString());
    EXPECT_THROW(runTask(later->refreshToken()), EncryptedValueException);
}

TEST_F(AppPreferencesTest, AccessTokenWithAMissingIndexEntryIsAnErrorForTheCaller)
{
    ASSERT_TRUE(runTask(preferences->saveAccessToken(QStringLiteral("acc"))));
    auto raw = rawStore();
    // Here the index entry is gone altogether, not out of range. That case is not treated as a
    // token to drop: even the access token throws.
    ASSERT_TRUE(raw.remove(raw.getString(keys::accessToken).value()));
    EXPECT_THROW(runTask(openPreferences()->accessToken()), EncryptedValueException);
}

TEST_F(AppPreferencesTest, DebugSettingsDefaultsComeFromTheBuildAndRoundTrip)
{
    const DebugSettingsModel defaults = runTask(preferences->debugSettings());
    // The ports are fixed numbers, while the address, user name and password come from the build
    // settings and may differ between builds.
    EXPECT_EQ(defaults, (DebugSettingsModel{.isEnabled = false,
                                            .useMockEndpoint = false,
                                            .mockIp = QString::fromUtf8(tervane::build::debugMockIp),
                                            .mockPortHttp = 63072,
                                            .mockPortSocks5 = 63073,
                                            .mockUsername = QString::fromUtf8(tervane::build::debugMockUsername),
                                            .mockPassword = QString::fromUtf8(tervane::build::debugMockPassword)}));

    // Both flags and both ports differ from the defaults, so one that was not saved would show up
    // in the comparison.
    const DebugSettingsModel mine{.isEnabled = true,
                                  .useMockEndpoint = true,
                                  .mockIp = QStringLiteral("192.0.2.1"),
                                  .mockPortHttp = 1,
                                  .mockPortSocks5 = 2,
                                  .mockUsername = QStringLiteral("dev"),
                                  .mockPassword = QStringLiteral("devpw")};
    EXPECT_TRUE(runTask(preferences->saveDebugSettings(mine)));
    EXPECT_EQ(runTask(openPreferences()->debugSettings()), mine);

    // An empty mock password is accepted, unlike an empty login password, but reads back as the
    // build's default: it cannot be set to nothing.
    DebugSettingsModel noPassword = mine;
    noPassword.mockPassword.clear();
    EXPECT_TRUE(runTask(preferences->saveDebugSettings(noPassword)));
    EXPECT_EQ(runTask(openPreferences()->debugSettings()).mockPassword,
              QString::fromUtf8(tervane::build::debugMockPassword));
}

TEST_F(AppPreferencesTest, LocalProxySecretsOfUnknownKeys)
{
    EXPECT_EQ(runTask(preferences->getLocalProxySecret(keys::localProxySecret(404))), std::nullopt);
    // Removing what is not there reports false, whereas clearCurrentUserData() succeeds with
    // nothing left to clear.
    EXPECT_FALSE(runTask(preferences->removeLocalProxySecret(keys::localProxySecret(404))));
    ASSERT_TRUE(runTask(preferences->saveLocalProxySecret(keys::localProxySecret(5), QStringLiteral("x"))));
    EXPECT_TRUE(runTask(preferences->removeLocalProxySecret(keys::localProxySecret(5))));
    EXPECT_EQ(runTask(preferences->getLocalProxySecret(keys::localProxySecret(5))), std::nullopt);
}

TEST_F(AppPreferencesTest, SelectedLocalProxyCanBeRemoved)
{
    // False again for an absent entry; only the removal after the save reports true.
    EXPECT_FALSE(runTask(preferences->removeIdSelectedLocalProxy()));
    ASSERT_TRUE(runTask(preferences->saveIdSelectedLocalProxy(4)));
    EXPECT_TRUE(runTask(preferences->removeIdSelectedLocalProxy()));
    EXPECT_EQ(preferences->idSelectedLocalProxy(), std::nullopt);
}
