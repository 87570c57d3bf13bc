#include "at_rest.h"

#include "process_meter.h"
#include "start_timeline.h"

#include "app/tervane_application.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/program.h"
#include "shared/async/clock.h"
#include "tessel_singbox_client/platform/desktop/singbox_desktop.h"
#include "testing/fake_api/fake_api_state.h"
#include "testing/support/run_task.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "qml/program_qml_plugins.h"

namespace tervane::bench {

namespace {

// Settling after a screen is shown (first pages, pictures, transitions), then the measured span.
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 5000;
// A warm-up run's wait after its first frame, for the caches to be written.
constexpr int kWarmUpSettleMs = 1000;

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < limitMs)
        runFor(10);
    return done();
}

// Per cent of one core used over the measured span, after settling.
double idleCpuPercent()
{
    runFor(kSettleMs);
    const double before = ownCpuSeconds();
    runFor(kMeasureMs);
    return (ownCpuSeconds() - before) * 100.0 * 1000.0 / kMeasureMs;
}

void print(const char *name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// The memory at rest: in all, by kind of mapping, the allocator's share, and the threads.
void printMemory()
{
    print("pss_mib", ownPssMiB());
    const QMap<QString, double> kinds = ownPssByKindMiB();
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        print(qPrintable(it.key()), it.value());
    if (const auto allocator = ownAllocatorCommitMiB())
        print("allocator_mib", *allocator);
    const QMap<QString, double> threads = ownThreadsByName();
    for (auto it = threads.cbegin(); it != threads.cend(); ++it)
        print(qPrintable(it.key()), it.value());
}

// The items in the window at rest: all of them, and those not shown (built but hidden, or under a
// hidden parent). What the QML engine holds grows with both.
void printItems(QQuickWindow *window)
{
    int all = 0;
    int hidden = 0;
    visitItems(window, [&](QQuickItem *item) {
        ++all;
        hidden += item->isVisible() ? 0 : 1;
        return false;
    });
    print("items", all);
    print("items_hidden", hidden);
}

// The session an earlier run left: tokens the web API accepts, the state, language and terms.
bool storeSignedInSession(data::PlatformPreferences &platform, const QString &access, const QString &refresh)
{
    auto preferences = testing::runTask(platform.open());
    const QString email = QString::fromLatin1(testing::FakeApiState::sampleEmail);
    return testing::runTask(preferences->saveAccessToken(access))
           && testing::runTask(preferences->saveRefreshToken(refresh))
           && testing::runTask(
               preferences->saveLoginInformation(email, QString::fromLatin1(testing::FakeApiState::samplePassword)))
           && testing::runTask(preferences->saveSessionState(QStringLiteral("authenticated")))
           && testing::runTask(preferences->saveLocalization(QStringLiteral("en")))
           && testing::runTask(preferences->saveIsAcceptTerms());
}

} // namespace

int runProgramAtRest(int argc, char **argv, ChildRun run, qint64 startNs, const char *accessToken,
                     const char *refreshToken)
{
    print("start_main_ms", double(monotonicNs() - startNs) / 1e6);
    app::Program::prepareEnvironment();
    app::TervaneApplication application(argc, argv);
    // As a user starts it: no test switches, the platform's own seams.
    app::Program program(app::ProgramSeams{.clock = std::make_shared<shared::SystemClock>(),
                                           .platform = app::AppPlatformConfig(),
                                           .corePlatform = std::make_shared<tessel::singbox::SingboxDesktop>(),
                                           .preferences = std::make_shared<data::PlatformPreferences>(),
                                           .application = &application});
    // A measured run finds the session a run of its own stored: writing it is no part of a start.
    if (run != ChildRun::Measure
        && !storeSignedInSession(*program.locator().get<data::PlatformPreferences>(),
                                 QString::fromLatin1(accessToken), QString::fromLatin1(refreshToken))) {
        std::fprintf(stderr, "the session could not be stored\n");
        return 1;
    }
    if (run == ChildRun::StoreSession)
        return 0;
    QQmlApplicationEngine &engine = *program.engine();
    const auto window = [&engine] { return qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)); };
    StartTimeline timeline(startNs, window);
    timeline.watchItem(QStringLiteral("splashView"), QStringLiteral("splash"));
    timeline.watchItem(QStringLiteral("mainShell"), QStringLiteral("main_shell"));
    timeline.watchItem(QStringLiteral("homeScreen"), QStringLiteral("connect_tab"));
    timeline.watchItem(QStringLiteral("myProxyScreen"), QStringLiteral("proxy_page"));
    timeline.watchList(QStringLiteral("combinedProxyList"));
    print("start_program_ms", timeline.sinceStartMs());
    program.run({}, {});

    const auto shownItem = [&](const char *name) {
        return window() ? findItem(window(), QString::fromLatin1(name), true) : nullptr;
    };
    int code = 0;
    if (!runUntil([&] { return timeline.rowDrawn(); }, 60'000)) {
        std::fprintf(stderr, "the connect tab did not show a proxy row\n");
        code = 1;
    } else if (!runUntil([&] { return timeline.itemsSeen(); }, 10'000)) {
        std::fprintf(stderr, "the main shell did not show the connect tab\n");
        code = 1;
    } else if (run == ChildRun::WarmUp) {
        runFor(kWarmUpSettleMs);
    } else {
        timeline.print();
        print("cpu_connect_tab", idleCpuPercent());
        printMemory();
        printItems(window());
        // The proxy list scrolled to its end a few times, so that later pages have loaded.
        for (int i = 0; i < 5; ++i) {
            if (QQuickItem *list = shownItem("combinedProxyList"))
                QMetaObject::invokeMethod(list, "positionViewAtEnd");
            runFor(300);
        }
        print("cpu_my_proxies", idleCpuPercent());
        if (QQuickItem *orders = shownItem("navEntry_ordersBar")) {
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              orders->mapToScene(QPointF(orders->width() / 2, orders->height() / 2)).toPoint());
            print("cpu_orders", idleCpuPercent());
        } else {
            std::fprintf(stderr, "no orders entry in the side bar\n");
            code = 1;
        }
    }
    return code;
}

int runMinimalQuick(int argc, char **argv, ChildRun run, qint64 startNs)
{
    print("start_main_ms", double(monotonicNs() - startNs) / 1e6);
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    StartTimeline timeline(startNs, [&engine] { return qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)); });
    engine.loadData("import QtQuick\n"
                    "Window {\n"
                    "    visible: true\n"
                    "    width: 1280\n"
                    "    height: 800\n"
                    "    color: \"#0F1218\"\n"
                    "    Text { anchors.centerIn: parent; text: \"Tervane\"; color: \"white\"; font.pixelSize: 28 }\n"
                    "}\n");
    if (engine.rootObjects().isEmpty())
        return 1;
    if (run == ChildRun::WarmUp) {
        runFor(kWarmUpSettleMs);
        return 0;
    }
    runFor(kSettleMs);
    timeline.print();
    print("cpu_at_rest", idleCpuPercent());
    printMemory();
    printItems(qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)));
    return 0;
}

} // namespace tervane::bench
