// Creates, updates and deletes local proxies in a folder for ever, announcing each step on the
// standard output, until it is killed. The kill test starts it, kills it at a random step and
// checks what the next start finds.
//
//   local_proxy_churn <folder> <seed> [<stop at write>]
//
// With a third argument the child stops itself (SIGSTOP) just before that preferences write is
// committed, after saying "stop": the kill then lands exactly between two steps of a write.
//
// Output lines, each flushed before the step runs or after it ended:
//   begin create <name> | begin update <id> <name> | begin delete <id>
//   end <id>
// A proxy's password is "pw:" followed by its name, so a password paired with another write's
// fields shows at once.
#include "data/local_db/tests/local_proxy_world.h"
#include "testing/support/run_task.h"

#include <QCoreApplication>

#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <random>

using namespace tervane::data;
using tervane::domain::LocalProxyAuthenticationMethod;
using tervane::domain::LocalProxyModel;
using tervane::testing::runTask;

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

LocalProxyModel withName(LocalProxyModel proxy, const QString &name, LocalProxyAuthenticationMethod method)
{
    proxy.name = name;
    proxy.host = name + QStringLiteral(".example.test");
    proxy.username = method == LocalProxyAuthenticationMethod::ipAddress ? QString() : name;
    proxy.authenticationMethod = method;
    return proxy;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: local_proxy_churn <folder> <seed> [<stop at write>]\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int seed = QByteArray(argv[2]).toInt();
    tervane::data::testing::LocalProxyWorld world(folder);
    const int stopAt = argc == 4 ? QByteArray(argv[3]).toInt() : 0;
    int writes = 0;
    world.keyValues->setWriterForTesting([stopAt, &writes](QSaveFile &file, const QByteArray &bytes) {
        if (++writes == stopAt) {
            say(QStringLiteral("stop"));
            std::raise(SIGSTOP);
        }
        return file.write(bytes) == bytes.size();
    });
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto pick = [&random](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };

    for (int step = 0;; ++step) {
        const QList<LocalProxyModel> proxies = runTask(world.repository.fetchAll());
        const QString name = QStringLiteral("s%1n%2").arg(seed).arg(step);
        // One in four writes uses address authentication, which keeps no password.
        const auto method = pick(4) == 0 ? LocalProxyAuthenticationMethod::ipAddress
                                         : LocalProxyAuthenticationMethod::credentials;
        const QString password = method == LocalProxyAuthenticationMethod::ipAddress ? QString()
                                                                                      : QStringLiteral("pw:") + name;
        const int choice = proxies.size() < 3 ? 0 : pick(3);
        if (choice == 0) {
            say(QStringLiteral("begin create %1").arg(name));
            LocalProxyModel proxy{
                .port = 3128,
                .createdAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
                .updatedAt = QStringLiteral("2026-01-01T12:00:00.000Z"),
            };
            const auto created = runTask(world.repository.create(withName(proxy, name, method), password));
            say(QStringLiteral("end %1").arg(created.localId));
        } else if (choice == 1) {
            const LocalProxyModel &target = proxies[pick(static_cast<int>(proxies.size()))];
            say(QStringLiteral("begin update %1 %2").arg(target.localId).arg(name));
            runTask(world.repository.update(withName(target, name, method), password));
            say(QStringLiteral("end %1").arg(target.localId));
        } else {
            const LocalProxyModel &target = proxies[pick(static_cast<int>(proxies.size()))];
            say(QStringLiteral("begin delete %1").arg(target.localId));
            runTask(world.repository.deleteProxy(target.localId));
            say(QStringLiteral("end %1").arg(target.localId));
        }
    }
}
