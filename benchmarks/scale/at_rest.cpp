#include "at_rest.h"

#include "process_meter.h"

#include "app/tervane_application.h"
#include "data/di/platform_preferences.h"
#include "data/preferences/app_preferences.h"
#include "di/program_start.h"
#include "shared/di/service_locator.h"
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

QQuickItem *visibleItem(QQuickWindow *window, const QString &objectName)
{
    QList<QQuickItem *> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName && item->isVisible())
            return item;
        pending << item->childItems();
    }
    return nullptr;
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

int runProgramAtRest(int argc, char **argv, const char *accessToken, const char *refreshToken)
{
    app::ProgramStart::prepareEnvironment();
    app::TervaneApplication application(argc, argv);
    shared::ServiceLocator locator;
    // As a user starts it: no test switches.
    app::ProgramStart program(application, locator, app::ProgramOptions{});
    if (!storeSignedInSession(*locator.get<data::PlatformPreferences>(), QString::fromLatin1(accessToken),
                              QString::fromLatin1(refreshToken))) {
        std::fprintf(stderr, "the session could not be stored\n");
        return 1;
    }
    program.start({}, {});
    QQmlApplicationEngine &engine = program.engine();

    const auto window = [&engine] { return qobject_cast<QQuickWindow *>(engine.rootObjects().value(0)); };
    const auto shownItem = [&](const char *name) {
        return window() ? visibleItem(window(), QString::fromLatin1(name)) : nullptr;
    };
    int code = 0;
    if (!runUntil([&] { return shownItem("combinedProxyList") != nullptr; }, 60'000)) {
        std::fprintf(stderr, "the connect tab did not show\n");
        code = 1;
    } else {
        print("cpu_connect_tab", idleCpuPercent());
        print("pss_mib", ownPssMiB());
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

int runMinimalQuick(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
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
    print("cpu_at_rest", idleCpuPercent());
    print("pss_mib", ownPssMiB());
    return 0;
}

} // namespace tervane::bench
