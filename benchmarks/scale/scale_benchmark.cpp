// The program at rest and a large account's connect, in one run: idle CPU on the main screens and
// the proportional set size at rest beside a minimal Qt Quick program on the same display and
// scene-graph backend, and tap-to-on for 1,000 and 8,000 proxies with the client's own CPU time
// apart from the fake web API's and the test daemon's, and the configuration's size; beside it, what
// Qt's network stack alone spends on the same number of requests.
//
// Measure a release build (RelWithDebInfo, no sanitizers). Without a display the program runs on
// the offscreen platform; for the figures of a desktop run it under a virtual display:
//   xvfb-run -a build-bench/benchmarks/scale_benchmark --benchmark_filter=AtRest           (OpenGL)
//   QT_QUICK_BACKEND=software xvfb-run -a build-bench/benchmarks/scale_benchmark --benchmark_filter=AtRest
#include "at_rest.h"
#include "benchmark_main.h"
#include "connect_world.h"
#include "fake_api_process.h"
#include "process_meter.h"

#include "shared/async/spawn.h"
#include "shared/json/json.h"
#include "testing/support/private_session_bus.h"
#include "testing/support/test_environment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

namespace {

using namespace tervane;
using namespace tervane::bench;

// Runs this program again as one of its children, started at `startNs` (CLOCK_MONOTONIC, now),
// and returns the figures it printed. The event loop runs meanwhile, so that the fake web API's
// request log is read as it comes.
QMap<QString, double> childFigures(QStringList arguments, const QProcessEnvironment &environment,
                                   qint64 startNs = monotonicNs())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    arguments.insert(1, QString::number(startNs));
    child.start(QCoreApplication::applicationFilePath(), arguments);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(180'000, &loop, &QEventLoop::quit);
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    child.waitForFinished(1000);
    QMap<QString, double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            figures.insert(QString::fromLatin1(parts[0]), parts[1].toDouble());
    }
    return figures;
}

// Each figure of the program beside the minimal program's, with their ratio, as counters and as
// a table on the standard output. The first proxy row is set beside the minimal program's first
// frame; the requests to the web API during the start follow, in the order they arrived.
void report(benchmark::State &state, const QMap<QString, double> &program, const QMap<QString, double> &minimal,
            const QList<FakeApiProcess::LoggedRequest> &startRequests, qint64 startNs)
{
    if (program.isEmpty() || minimal.isEmpty()) {
        state.SkipWithError("a child printed no figures");
        return;
    }
    std::printf("\n%-28s %10s %10s %7s\n", "figure", "program", "minimal", "ratio");
    for (auto it = program.cbegin(); it != program.cend(); ++it) {
        const QString &name = it.key();
        state.counters[name.toStdString()] = it.value();
        const QString yardstick = name == QLatin1String("start_row_frame_ms") ? QStringLiteral("start_first_frame_ms")
                                                                               : name;
        if (!minimal.contains(yardstick)) {
            std::printf("%-28s %10.1f\n", qPrintable(name), it.value());
            continue;
        }
        const double base = minimal.value(yardstick);
        // Nothing to set it beside (no hidden items in the minimal program).
        if (base <= 0) {
            std::printf("%-28s %10.1f %10.1f\n", qPrintable(name), it.value(), base);
            continue;
        }
        const double ratio = it.value() / base;
        state.counters[(name + QStringLiteral("_ratio")).toStdString()] = ratio;
        std::printf("%-28s %10.1f %10.1f %7.2f%s\n", qPrintable(name), it.value(), base, ratio,
                    yardstick == name ? "" : "  (minimal: first frame)");
    }
    for (const FakeApiProcess::LoggedRequest &request : startRequests)
        std::printf("%-28s %10.1f  %s\n", "start_request_ms", double(request.atNs - startNs) / 1e6,
                    qPrintable(request.line));
    std::fflush(stdout);
}

// The program at rest beside a minimal Qt Quick program (one 1280x800 window with one text), on
// the same display and backend, for an account of range(0) proxies (4 and 1,004): the start until
// the first proxy row is drawn, idle CPU (per cent of one core over 5 s, after 3 s of settling) on
// the connect tab, the proxy list scrolled to its end and the orders, and PSS at rest in all and
// by kind.
void BM_ProgramAtRest(benchmark::State &state)
{
    FakeApiProcess api(int(state.range(0)));
    const auto tokens = api.baseUrl().isEmpty() ? std::nullopt : api.signIn();
    if (!tokens) {
        state.SkipWithError("the fake web API did not start");
        return;
    }
    // A desktop session has a session bus. Without one, the first library to look for it (the
    // keyring's) forks a bus daemon of its own, which stalls the program's start by tens of
    // milliseconds no user sees: both programs get a bus of their own, with nothing on it.
    QTemporaryDir busFolder;
    tervane::testing::PrivateSessionBus bus;
    const QString busAddress = bus.start(busFolder.path(), 10'000);
    if (busAddress.isEmpty()) {
        state.SkipWithError("no session bus could be started");
        return;
    }
    QTemporaryDir home;
    QTemporaryDir minimalHome;
    // The minimal program's caches are its own too, started as empty as the program's.
    QProcessEnvironment minimalEnvironment = QProcessEnvironment::systemEnvironment();
    minimalEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), minimalHome.filePath(QStringLiteral("cache")));
    minimalEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    environment.insert(QStringLiteral("TERVANE_API_BASE_URLS"), api.baseUrl());
    // A configuration folder of its own: the stored session, not the user's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QMap<QString, double> program;
    QMap<QString, double> minimal;
    QList<FakeApiProcess::LoggedRequest> startRequests;
    qint64 startNs = 0;
    for (auto _ : state) {
        // Each is started once before it is measured, so that both start as on a user's second
        // start: the shaders compiled on the first are read from the disk caches.
        childFigures({QStringLiteral("--child=minimal:warm-up")}, minimalEnvironment);
        minimal = childFigures({QStringLiteral("--child=minimal")}, minimalEnvironment);
        childFigures({QStringLiteral("--child=program:warm-up"), tokens->access, tokens->refresh}, environment);
        // The warm-up spent the refresh token: a token is good for one refresh.
        const auto measuredTokens = api.signIn();
        if (!measuredTokens) {
            state.SkipWithError("the fake web API did not sign in again");
            return;
        }
        const QStringList measuredTokenArguments{measuredTokens->access, measuredTokens->refresh};
        childFigures(QStringList{QStringLiteral("--child=program:store-session")} + measuredTokenArguments, environment);
        const qsizetype before = api.requests().size();
        startNs = monotonicNs();
        program = childFigures(QStringList{QStringLiteral("--child=program")} + measuredTokenArguments, environment,
                               startNs);
        // The requests until the first row was drawn.
        const double rowMs = program.value(QStringLiteral("start_row_frame_ms"));
        for (const auto &request : api.requests().mid(before)) {
            if (double(request.atNs - startNs) / 1e6 <= rowMs)
                startRequests.append(request);
        }
    }
    report(state, program, minimal, startRequests, startNs);
}
BENCHMARK(BM_ProgramAtRest)->Arg(4)->Arg(1004)->Iterations(1)->Unit(benchmark::kSecond);

// One tap on the connect button until the state is on, for an account of range(0) proxies. The
// time is the tap's wall time; client_cpu_ms is this process's own CPU time over it (building,
// parsing, JSON writing, request handling), api_cpu_ms and daemon_cpu_ms the servers' apart.
void BM_TapToOn(benchmark::State &state)
{
    ConnectWorld world(int(state.range(0)));
    if (!world.ready()) {
        state.SkipWithError("the connect world did not come up");
        return;
    }
    double clientCpu = 0;
    double apiCpu = 0;
    double daemonCpu = 0;
    int enableRequests = 0;
    bool on = true;
    for (auto _ : state) {
        const auto daemonPid = world.daemon().servicePid().value_or(0);
        const double client0 = ownCpuSeconds();
        const double api0 = cpuSeconds(world.api().pid()).value_or(0);
        const double daemon0 = cpuSeconds(daemonPid).value_or(0);
        const int enable0 = world.api().enableRequests();
        QElapsedTimer wall;
        wall.start();
        shared::spawn(world.store().onTapMainButtonAsync());
        runUntil([&] { return world.store().stateProxy() != shared::StateProxy::pending; }, 120'000);
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
        clientCpu += ownCpuSeconds() - client0;
        apiCpu += cpuSeconds(world.api().pid()).value_or(0) - api0;
        daemonCpu += cpuSeconds(daemonPid).value_or(0) - daemon0;
        // The request log trails the answers a little.
        runUntil([] { return false; }, 100);
        enableRequests = world.api().enableRequests() - enable0;
        on = on && world.store().stateProxy() == shared::StateProxy::on;
        state.PauseTiming();
        if (on) {
            shared::spawn(world.store().onTapMainButtonAsync());
            runUntil([&] { return world.store().stateProxy() == shared::StateProxy::off; }, 60'000);
        }
        state.ResumeTiming();
    }
    if (!on)
        state.SkipWithError(("not on: " + world.store().connectErrorMessage().toStdString()).c_str());
    const double runs = double(state.iterations());
    state.counters["client_cpu_ms"] = clientCpu * 1000 / runs;
    state.counters["api_cpu_ms"] = apiCpu * 1000 / runs;
    state.counters["daemon_cpu_ms"] = daemonCpu * 1000 / runs;
    state.counters["enable_requests"] = enableRequests;
    const auto starts = world.daemon().calls(QStringLiteral("StartService"));
    if (!starts.empty()) {
        const std::string sent = starts.back().value("config", std::string());
        state.counters["config_bytes"] = double(sent.size());
        state.counters["compact"] = sent.find('\n') == std::string::npos ? 1 : 0;
        state.counters["pretty_bytes"] = double(shared::Json::parse(sent).dump(2).size());
    }
}
BENCHMARK(BM_TapToOn)->Arg(1000)->Arg(8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Qt's own share of those requests: as many enable-protocol POSTs as tap-to-on sends for
// range(0) proxies, over HTTPS to the same fake web API through a bare QNetworkAccessManager, six
// at a time as the client sends them, with none of the program's code. Its client_cpu_ms is the
// floor under tap-to-on's client share.
void BM_QtRequestFloor(benchmark::State &state)
{
    const int proxies = int(state.range(0));
    FakeApiProcess api(proxies, FakeApiProcess::Transport::https);
    const auto tokens = api.baseUrl().isEmpty() ? std::nullopt : api.signIn();
    if (!tokens) {
        state.SkipWithError("the fake web API did not come up");
        return;
    }
    // Every second generated proxy offers VLESS: one request each, as the connect sends.
    const int requests = (proxies + 1) / 2;
    const QByteArray authorization = "Bearer " + tokens->access.toUtf8();
    const QByteArray body = R"({"protocol": "vless"})";
    QNetworkAccessManager manager;
    double clientCpu = 0;
    int answered = 0;
    for (auto _ : state) {
        int sent = 0;
        int finished = 0;
        answered = 0;
        std::function<void()> sendNext = [&] {
            QNetworkRequest request(
                QUrl(api.baseUrl() + QStringLiteral("/proxies/%1/enable-protocol").arg(10001 + 2 * sent++)));
            request.setSslConfiguration(api.clientConfiguration());
            request.setRawHeader("Authorization", authorization);
            request.setRawHeader("Content-Type", "application/json");
            QNetworkReply *reply = manager.sendCustomRequest(request, "POST", body);
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                answered += reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
                ++finished;
                reply->deleteLater();
                if (sent < requests)
                    sendNext();
            });
        };
        QElapsedTimer wall;
        wall.start();
        const double client0 = ownCpuSeconds();
        for (int i = 0; i < std::min(requests, 6); ++i)
            sendNext();
        runUntil([&] { return finished == requests; }, 120'000);
        clientCpu += ownCpuSeconds() - client0;
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
    if (answered != requests)
        state.SkipWithError("not every request was answered");
    state.counters["client_cpu_ms"] = clientCpu * 1000 / double(state.iterations());
    state.counters["requests"] = requests;
}
BENCHMARK(BM_QtRequestFloor)->Arg(8000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child is named "--child=<name>", or "--child=<name>:<run>" for its warm-up or
    // store-session run.
    const std::string_view child = argc >= 3 ? std::string_view(argv[1]) : std::string_view();
    const ChildRun run = child.ends_with(":warm-up")         ? ChildRun::WarmUp
                         : child.ends_with(":store-session") ? ChildRun::StoreSession
                                                             : ChildRun::Measure;
    const std::string_view childName = child.substr(0, child.find(':'));
    if (argc >= 5 && childName == "--child=program")
        return runProgramAtRest(argc, argv, run, std::atoll(argv[2]), argv[3], argv[4]);
    if (childName == "--child=minimal")
        return runMinimalQuick(argc, argv, run, std::atoll(argv[2]));

    // The connect benchmarks start the test daemon, which names its folder in the environment.
    tervane::testing::reserveTestEnvironment();
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
