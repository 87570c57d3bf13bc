// One start of the program's preferences over the desktop's secret service, as the program opens
// them, for the real-keyring test: it runs in a session bus of the test's own and ends.
//
//   key_storage_probe <preferences folder> signIn|read|quitDuringPrompt
//
// signIn stores a signed-in user's secrets; read asks the key storage and reads them. Each prints
// "access=<what the key storage came to>" and, for read, "token=<the access token>" or
// "token=(unreadable)". quitDuringPrompt asks the key storage (a locked keyring shows its unlock
// prompt) and quits, as the person closing the program, at the first line on its input.
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>

using namespace tervane::data;
using tervane::testing::runTask;

namespace {

const char *accessName(KeyAccess access)
{
    switch (access) {
    case KeyAccess::unasked: return "unasked";
    case KeyAccess::answered: return "answered";
    case KeyAccess::locked: return "locked";
    case KeyAccess::missing: return "missing";
    case KeyAccess::damaged: return "damaged";
    }
    return "?";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: key_storage_probe <preferences folder> signIn|read\n", stderr);
        return 2;
    }
    const auto preferences = AppPreferences::open(QString::fromLocal8Bit(argv[1]));
    const QByteArray command(argv[2]);
    if (command == "quitDuringPrompt") {
        auto asking = preferences->openKeyStorage();
        QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::printf("asking\n");
        std::fflush(stdout);
        return QCoreApplication::exec();
    }
    if (command == "signIn") {
        const bool stored = runTask(preferences->saveLoginInformation(QStringLiteral("a@b.test"), QStringLiteral("pw")))
                            && runTask(preferences->saveAccessToken(QStringLiteral("token")))
                            && runTask(preferences->saveLocalProxySecret(QStringLiteral("TervaneLocalProxySecret:7"),
                                                                         QStringLiteral("proxy-pw")));
        std::printf("access=%s\n", accessName(preferences->keyAccess()));
        return stored ? 0 : 1;
    }
    std::printf("access=%s\n", accessName(runTask(preferences->openKeyStorage())));
    try {
        std::printf("token=%s\n", qPrintable(runTask(preferences->accessToken())));
    } catch (const EncryptedValueException &) {
        std::printf("token=(unreadable)\n");
    }
    return 0;
}
