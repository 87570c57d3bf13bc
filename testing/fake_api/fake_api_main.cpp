// The fake web API as a program, for the development run: plain HTTP on 127.0.0.1 with the sample
// account and canned data of every area (HTTPS with a fresh test authority when asked, as the
// real service speaks). Prints the base URL to give the client (TERVANE_API_BASE_URLS) on its
// first line, then one line per request.
#include "shared/async/clock.h"
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/fake_web_api.h"
#include "testing/fake_api/routes/default_routes.h"
#include "testing/fake_api/test_certificate.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <memory>

using namespace tervane;

// Arguments are checked before anything is set up. Exit code 2 means a bad argument and 1 means
// the authority file or the port failed; otherwise the program serves until its event loop ends.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tervane-fake-api"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake Tervane web API on 127.0.0.1 for development runs"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption failHealthOption(
        QStringLiteral("fail-health-check"),
        QStringLiteral("Answer every health check with 503, as if no server of the service answered."));
    const QCommandLineOption proxiesOption(
        QStringLiteral("proxies"),
        QStringLiteral("Give the sample account <count> generated active proxies in place of its own."),
        QStringLiteral("count"));
    const QCommandLineOption tlsOption(
        QStringLiteral("tls-authority"),
        QStringLiteral("Serve HTTPS and write the authority that signed the server's certificate to <file> (PEM)."),
        QStringLiteral("file"));
    parser.addOption(portOption);
    parser.addOption(tlsOption);
    parser.addOption(failHealthOption);
    parser.addOption(proxiesOption);
    parser.process(application);

    bool portOk = false;
    // toUInt() refuses text and negative numbers, but the upper bound needs its own check: start()
    // takes a quint16, and 65536 would be cut to 0, which means any free port.
    const uint port = parser.value(portOption).toUInt(&portOk);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!portOk || port > 65535) {
        err << "tervane-fake-api: invalid port " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    bool proxiesOk = true;
    // -1 stands for "option not given" and keeps the sample account's own proxies. An explicit 0
    // is a valid count, and a typed -1 is refused below because the option is set.
    const int proxies = parser.isSet(proxiesOption) ? parser.value(proxiesOption).toInt(&proxiesOk) : -1;
    if (!proxiesOk || (parser.isSet(proxiesOption) && (proxies < 0 || proxies > 131072))) {
        err << "tervane-fake-api: invalid proxy count " << parser.value(proxiesOption) << Qt::endl;
        return 2;
    }

    auto state = std::make_shared<testing::FakeApiState>();
    if (proxies >= 0)
        state->area<testing::FakeProxyArea>().generateProxies(proxies);
    // Routes and faults are registered before start(), so the first request already meets the full
    // set-up.
    testing::FakeWebApi api(state, std::make_shared<shared::SystemClock>());
    testing::registerDefaultRoutes(api);
    // The fault keeps its default count of -1, so it is never used up and every health check fails
    // for the whole run.
    if (parser.isSet(failHealthOption))
        api.addFault(testing::FakeFault::status(503).on(QStringLiteral("GET"), QStringLiteral("/health-check")));
    const bool tls = parser.isSet(tlsOption);
    if (tls) {
        // The file is written and, as the QFile leaves scope, closed before the server starts and
        // the base URL is printed. Whoever waits for that first line can therefore read the
        // complete authority.
        QFile authority(parser.value(tlsOption));
        if (!authority.open(QIODevice::WriteOnly)
            || authority.write(testing::TestCertificate::instance().authority().toPem()) < 0) {
            err << "tervane-fake-api: cannot write the authority to " << authority.fileName() << Qt::endl;
            return 1;
        }
    }
    if (!api.start(static_cast<quint16>(port), tls)) {
        err << "tervane-fake-api: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }

    // This must stay the first line on stdout, so errors go to stderr. Qt::endl flushes, which
    // lets a reader on a pipe see the URL at once.
    out << api.baseUrl() << Qt::endl;
    out << "Development set-up: fake web API at " << api.baseUrl() << ", sample account "
        << testing::FakeApiState::sampleEmail << " / " << testing::FakeApiState::samplePassword
        << (parser.isSet(failHealthOption) ? ", health checks fail" : "")
        << (proxies >= 0 ? QStringLiteral(", %1 generated proxies").arg(proxies) : QString()) << Qt::endl;
    QObject::connect(&api, &testing::FakeWebApi::requestReceived, &api, [&api, &out] {
        // The request is journalled before the signal is emitted, so the last entry is the one
        // just received.
        const auto &request = api.journal().constLast();
        out << request.method << ' ' << request.path << Qt::endl;
    });
    return QCoreApplication::exec();
}
