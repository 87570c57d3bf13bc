// The preferences' key in a real desktop keyring (gnome-keyring) on a session bus of the test's
// own, in this one process across the change: locked at a start, then unlocked from outside (as
// the desktop's keyring manager does) or through the unlock prompt, which gcr's scripted prompter
// answers on the test's bus. Every wait is bounded and says what it waited for.
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/libsecret_service.h"
#include "testing/support/private_session_bus.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#undef signals
#include <gio/gio.h>

// gcr's scripted prompter, in libgcr-base-3 (installed with gnome-keyring), whose header is not
// installed: it answers the keyring's prompts on the session bus as the test tells it.
extern "C" {
const char *gcr_mock_prompter_start(void);
void gcr_mock_prompter_stop(void);
void gcr_mock_prompter_expect_password_ok(const char *password, const char *firstPropertyName, ...);
void gcr_mock_prompter_expect_password_cancel(void);
gboolean gcr_mock_prompter_is_expecting(void);
gboolean gcr_mock_prompter_is_prompting(void);
void gcr_mock_prompter_set_delay_msec(guint delayMsec);
}

using namespace tervane::data;

namespace {

constexpr int boundSeconds = 20;
const QByteArray loginPassword = "login-pw";
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString loginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Runs the task on the event loop for at most boundSeconds; the failure names what was awaited.
template<typename T>
std::optional<T> settle(QCoro::Task<T> task, const char *what)
{
    std::optional<T> result;
    std::exception_ptr error;
    auto runner = [](QCoro::Task<T> inner, std::optional<T> &out, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            out.emplace(co_await std::move(inner));
        } catch (...) {
            failure = std::current_exception();
        }
    }(std::move(task), result, error);
    const QDeadlineTimer deadline(boundSeconds * 1000);
    while (!result && !error && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Kept for a late answer that would resume it: the test has failed by then.
    if (!result && !error)
        new QCoro::Task<>(std::move(runner));
    if (error)
        std::rethrow_exception(error);
    EXPECT_TRUE(result) << "waited " << boundSeconds << " s for " << what;
    return result;
}

struct VariantDeleter {
    void operator()(GVariant *value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantDeleter>;

class KeyringSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        busHome = new QTemporaryDir;
        bus = new tervane::testing::PrivateSessionBus;
        const QString address = bus->start(busHome->path(), boundSeconds * 1000);
        if (address.isEmpty())
            return;
        // Before anything in this process opens the session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        prompterName = QString::fromUtf8(gcr_mock_prompter_start());
    }

    static void TearDownTestSuite()
    {
        if (!prompterName.isEmpty())
            gcr_mock_prompter_stop();
        delete bus;
        delete busHome;
        bus = nullptr;
        busHome = nullptr;
    }

    void SetUp() override
    {
        if (prompterName.isEmpty())
            GTEST_SKIP() << "gnome-keyring-daemon, dbus-daemon and gcr are needed (scripts/setup installs them)";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("run")));
        GError *error = nullptr;
        connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        ASSERT_NE(connection, nullptr) << (error ? error->message : "");
    }

    void TearDown() override
    {
        stopKeyring();
        if (connection)
            g_object_unref(connection);
    }

    // The keyring daemon of a desktop session; with a login keyring made and unlocked at log-in,
    // or with no keyring at all.
    void startKeyring(bool withLogin)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("GNOME_KEYRING_TEST_PROMPTER"), prompterName);
        keyring.setProcessEnvironment(environment);
        keyring.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--replace"),
                              QStringLiteral("--components=secrets"),
                              QStringLiteral("--control-directory=") + home.filePath(QStringLiteral("run/keyring"))};
        if (withLogin)
            arguments << QStringLiteral("--unlock");
        keyring.start(QStringLiteral("gnome-keyring-daemon"), arguments);
        ASSERT_TRUE(keyring.waitForStarted());
        if (withLogin)
            keyring.write(loginPassword);
        keyring.closeWriteChannel();
        // Serving once it answers on the bus.
        const QDeadlineTimer deadline(boundSeconds * 1000);
        while (!serviceAnswers()) {
            ASSERT_FALSE(deadline.hasExpired())
                << "waited for the keyring daemon to serve: " << keyring.readAll().toStdString();
            keyring.waitForReadyRead(50);
        }
    }

    void stopKeyring() { tervane::testing::PrivateSessionBus::stopProcess(keyring, boundSeconds * 1000); }

    // A D-Bus call to the keyring daemon; null (and a test failure) when it fails.
    Variant call(const QString &path, const char *interface, const char *method, GVariant *arguments,
                 bool expectSuccess = true)
    {
        GError *error = nullptr;
        GVariant *reply = g_dbus_connection_call_sync(connection, "org.freedesktop.secrets", path.toUtf8().constData(),
                                                      interface, method, arguments, nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                      boundSeconds * 1000, nullptr, &error);
        if (error) {
            if (expectSuccess)
                ADD_FAILURE() << method << ": " << error->message;
            g_error_free(error);
        }
        return Variant(reply);
    }

    bool serviceAnswers()
    {
        GError *error = nullptr;
        GVariant *reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.DBus.Properties", "Get",
            g_variant_new("(ss)", "org.freedesktop.Secret.Service", "Collections"), nullptr, G_DBUS_CALL_FLAGS_NONE,
            1000, nullptr, &error);
        if (error)
            g_error_free(error);
        if (reply)
            g_variant_unref(reply);
        return reply != nullptr;
    }

    // A secret as the service takes it, in a plain session.
    GVariant *plainSecret(const QByteArray &password)
    {
        const Variant opened = call(secretsPath, "org.freedesktop.Secret.Service", "OpenSession",
                                    g_variant_new("(sv)", "plain", g_variant_new_string("")));
        const gchar *session = nullptr;
        g_variant_get(opened.get(), "(v&o)", nullptr, &session);
        return g_variant_new("(o@ay@ays)", session, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
                             g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, password.constData(), password.size(), 1),
                             "text/plain");
    }

    // The person unlocks the collection in the desktop's keyring manager.
    void unlockFromOutside(const QString &collection, const QByteArray &password)
    {
        call(secretsPath, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
             g_variant_new("(o@(oayays))", collection.toUtf8().constData(), plainSecret(password)));
    }

    void lock(const QString &collection)
    {
        const QByteArray path = collection.toUtf8();
        const char *paths[] = {path.constData()};
        call(secretsPath, "org.freedesktop.Secret.Service", "Lock",
             g_variant_new("(@ao)", g_variant_new_objv(paths, 1)));
    }

    // A second wallet of the person's, with its own password.
    QString createCollection(const char *label, const QByteArray &password)
    {
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Collection.Label",
                              g_variant_new_string(label));
        const Variant made =
            call(secretsPath, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "CreateWithMasterPassword",
                 g_variant_new("(@a{sv}@(oayays))", g_variant_builder_end(&properties), plainSecret(password)));
        const gchar *path = nullptr;
        g_variant_get(made.get(), "(&o)", &path);
        return QString::fromUtf8(path);
    }

    bool isLocked(const QString &collection)
    {
        const Variant reply = call(collection, "org.freedesktop.DBus.Properties", "Get",
                                   g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"));
        GVariant *value = nullptr;
        g_variant_get(reply.get(), "(v)", &value);
        const bool locked = g_variant_get_boolean(value);
        g_variant_unref(value);
        return locked;
    }

    QStringList collections()
    {
        const Variant reply = call(secretsPath, "org.freedesktop.DBus.Properties", "Get",
                                   g_variant_new("(ss)", "org.freedesktop.Secret.Service", "Collections"));
        GVariant *value = nullptr;
        g_variant_get(reply.get(), "(v)", &value);
        gsize count = 0;
        const gchar **paths = g_variant_get_objv(value, &count);
        QStringList list;
        for (gsize i = 0; i < count; ++i)
            list << QString::fromUtf8(paths[i]);
        g_free(paths);
        g_variant_unref(value);
        return list;
    }

    // A start of the program's preferences over the real secret service, in this process.
    std::shared_ptr<AppPreferences> start() { return AppPreferences::open(folder); }

    void signIn()
    {
        const auto preferences = start();
        ASSERT_TRUE(settle(preferences->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw")),
                           "the sign-in to be stored")
                        .value_or(false));
        ASSERT_TRUE(
            settle(preferences->saveAccessToken(QStringLiteral("token")), "the token to be stored").value_or(false));
    }

    [[nodiscard]] std::optional<QString> token(const std::shared_ptr<AppPreferences> &preferences)
    {
        try {
            return settle(preferences->accessToken(), "the token to be read");
        } catch (const EncryptedValueException &) {
            return std::nullopt;
        }
    }

    // Nothing stored was touched.
    void expectSecretsKept()
    {
        QFile file(QDir(folder).filePath(QStringLiteral("preferences.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains("TervaneAccessToken"));
        EXPECT_TRUE(bytes.contains("TervanePasswordUser"));
        EXPECT_FALSE(bytes.contains("randomKeyLostValues"));
    }

    [[nodiscard]] bool keyFileExists() const
    {
        return QFile::exists(QDir(folder).filePath(QStringLiteral("preferences.key")));
    }

    inline static QTemporaryDir *busHome = nullptr;
    inline static tervane::testing::PrivateSessionBus *bus = nullptr;
    inline static QString prompterName;

    QTemporaryDir home;
    QString folder = home.filePath(QStringLiteral("config/tervane"));
    QProcess keyring;
    GDBusConnection *connection = nullptr;
};

} // namespace

// Locked at a start: told, after the one prompt (dismissed). The person unlocks the keyring in the
// desktop's keyring manager; Retry reads the key in the same process and the session goes on.
TEST_F(KeyringSessionTest, ALockedKeyringUnlockedFromOutsideIsSeenOnRetry)
{
    startKeyring(true);
    signIn();
    ASSERT_FALSE(keyFileExists()) << "the key went to the file, not to the keyring";
    const auto before = start();
    ASSERT_EQ(settle(before->openKeyStorage(), "the key storage"), KeyAccess::answered);
    lock(loginCollection);

    const auto preferences = start();
    gcr_mock_prompter_expect_password_cancel();
    EXPECT_EQ(settle(preferences->openKeyStorage(), "the key storage of a locked keyring"), KeyAccess::locked);
    EXPECT_FALSE(gcr_mock_prompter_is_expecting()) << "the unlock prompt was not shown";
    EXPECT_EQ(token(preferences), std::nullopt);
    expectSecretsKept();

    unlockFromOutside(loginCollection, loginPassword);
    ASSERT_FALSE(isLocked(loginCollection));
    EXPECT_EQ(settle(preferences->retryKeyStorage(), "the retry"), KeyAccess::answered);
    EXPECT_EQ(token(preferences), QStringLiteral("token"));
    EXPECT_EQ(token(before), QStringLiteral("token")) << "a start that read the key earlier goes on reading";
    EXPECT_FALSE(keyFileExists()) << "no second key";
}

// An answered unlock prompt goes on by itself, with no Retry. The prompt asks for the key's
// collection only: the person's second wallet stays locked.
TEST_F(KeyringSessionTest, AnAnsweredPromptGoesOnAndLeavesOtherCollectionsLocked)
{
    startKeyring(true);
    const QString wallet = createCollection("Wallet", "wallet-pw");
    lock(wallet);
    signIn();
    lock(loginCollection);
    ASSERT_TRUE(isLocked(wallet));

    const auto preferences = start();
    gcr_mock_prompter_expect_password_ok(loginPassword.constData(), nullptr);
    EXPECT_EQ(settle(preferences->openKeyStorage(), "the key storage after the prompt"), KeyAccess::answered);
    EXPECT_FALSE(gcr_mock_prompter_is_expecting()) << "the unlock prompt was not shown";
    EXPECT_EQ(token(preferences), QStringLiteral("token"));
    EXPECT_FALSE(isLocked(loginCollection));
    EXPECT_TRUE(isLocked(wallet)) << "a collection that does not hold the key was unlocked";
}

// A secret service that lists no collection that could keep a key (its keyring deleted, or a
// password manager whose database is closed) cannot say the key is gone: nothing is erased.
TEST_F(KeyringSessionTest, AServiceWithNoCollectionErasesNothing)
{
    startKeyring(true);
    signIn();
    call(loginCollection, "org.freedesktop.Secret.Collection", "Delete", nullptr);
    ASSERT_FALSE(collections().contains(loginCollection));

    const auto preferences = start();
    EXPECT_EQ(settle(preferences->openKeyStorage(), "the key storage"), KeyAccess::missing);
    EXPECT_FALSE(preferences->secretsLostThisRun());
    expectSecretsKept();
    EXPECT_FALSE(keyFileExists()) << "no second key";
}

// A key in the key file (no keyring answered at sign-in) stays there, with no prompt, while the
// service has no keyring; once an unlocked keyring is there it moves in, replacing an older item
// under the key's id, and the file goes once the keyring's copy reads back.
TEST_F(KeyringSessionTest, AKeyFileMovesOnlyIntoAnOpenKeyringReplacingAnOlderItem)
{
    startKeyring(false);
    const QStringList before = collections();
    signIn();
    ASSERT_TRUE(keyFileExists()) << "without a keyring the key goes to the file";
    for (int round = 0; round < 2; ++round) {
        const auto preferences = start();
        EXPECT_EQ(token(preferences), QStringLiteral("token"));
        EXPECT_TRUE(keyFileExists());
    }
    EXPECT_EQ(collections(), before) << "a keyring was made";
    EXPECT_FALSE(gcr_mock_prompter_is_prompting());

    // The person's keyring appears; an item left under the key's id holds another key.
    const QString login = createCollection("Login", loginPassword);
    call(secretsPath, "org.freedesktop.Secret.Service", "SetAlias",
         g_variant_new("(so)", "default", login.toUtf8().constData()));
    const QString id = *KeyValueStore(QDir(folder).filePath(QStringLiteral("preferences.json")))
                            .getString(QStringLiteral("randomKeyId"));
    LibsecretService service;
    ASSERT_EQ(
        settle(service.store({QStringLiteral("key-id"), id}, QByteArray(32, 'o').toBase64()), "the older item")->answer,
        SecretService::Answer::present);

    EXPECT_EQ(token(start()), QStringLiteral("token"));
    EXPECT_FALSE(keyFileExists()) << "the key did not move into the keyring";
    const auto found = settle(service.search(QStringLiteral("key-id")), "the keyring's items");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->matches.size(), 1) << "an orphan item stays";
    EXPECT_EQ(token(start()), QStringLiteral("token"));
}

// Quitting while the unlock prompt is up ends the program at once: nothing waits for the prompt,
// and the keyring stays locked.
TEST_F(KeyringSessionTest, QuittingDuringTheUnlockPromptEndsAtOnce)
{
    startKeyring(true);
    signIn();
    lock(loginCollection);

    // The person leaves the prompt open.
    gcr_mock_prompter_set_delay_msec(boundSeconds * 3 * 1000);
    gcr_mock_prompter_expect_password_ok(loginPassword.constData(), nullptr);
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TERVANE_KEY_STORAGE_PROBE), {folder, QStringLiteral("quitDuringPrompt")});
    ASSERT_TRUE(program.waitForStarted());
    const QDeadlineTimer shown(boundSeconds * 1000);
    while (!gcr_mock_prompter_is_prompting() && !shown.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(gcr_mock_prompter_is_prompting()) << "waited for the unlock prompt to show";

    program.write("quit\n");
    const bool ended = program.waitForFinished(boundSeconds * 1000);
    EXPECT_TRUE(ended) << "waited for the program to end after quitting with the prompt up";
    if (!ended)
        program.kill();
    program.waitForFinished(boundSeconds * 1000);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    gcr_mock_prompter_set_delay_msec(0);
    EXPECT_TRUE(isLocked(loginCollection));
    expectSecretsKept();
}
