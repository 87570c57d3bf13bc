#include "connect_world.h"

#include "shared/async/clock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QTimer>

#include <cstdio>

namespace tervane::bench {

// One event loop for the whole wait, looking every 2 ms: the benchmark's own polling stays out of
// the client's CPU figure.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() >= limitMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

// HTTPS, as the program speaks to the service: Qt reads a plain HTTP answer's head one system
// call a byte, a cost the program never pays.
ConnectWorld::ConnectWorld(int proxies)
    : _api(proxies, FakeApiProcess::Transport::https)
    , _world(testing::ProgramFixture::Options{.programClock = std::make_shared<shared::SystemClock>(),
                                              .apiBaseUrl = _api.baseUrl()})
{
    _ready = start();
}

ConnectWorld::~ConnectWorld()
{
    if (!_opened)
        return;
    _world.dropStore();
    runUntil([] { return false; }, 50);
    _world.closeWorld();
}

bool ConnectWorld::start()
{
    if (_api.baseUrl().isEmpty()) {
        std::fprintf(stderr, "the fake web API did not start\n");
        return false;
    }
    // Trusted through the platform's default configuration, as the program's requests are made.
    QSslConfiguration::setDefaultConfiguration(_api.clientConfiguration());
    if (!_world.openWorld()) {
        std::fprintf(stderr, "the program's world did not open\n");
        return false;
    }
    _opened = true;
    _world.startProgram();
    // The settings' own default protocol, HTTP: the first proxy connects without waiting for its
    // own link.
    if (!_world.signIn()) {
        std::fprintf(stderr, "the sample account did not sign in: %s\n",
                     qPrintable(_world.errors.join(QLatin1Char('\n'))));
        return false;
    }
    _world.makeStore();
    if (!runUntil([this] { return _world.store->stateProxy() == shared::StateProxy::off; }, 30'000)) {
        std::fprintf(stderr, "the proxy store did not reach off\n");
        return false;
    }
    return true;
}

} // namespace tervane::bench
