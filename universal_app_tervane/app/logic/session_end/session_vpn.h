#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>

namespace tervane::app {

class ProxyStore;
class VpnEngine;

// The VPN as the session sees it: whoever drives it, a session's end stops it, and so does a start
// that finds no session. While the main shell's proxy store lives, the stop goes through it first
// (what it has in flight is overtaken, a pending password prompt ended, its button turns off);
// then an engine of its own asks the daemon and stops whatever still runs. Lives for the process.
class SessionVpn {
public:
    using EngineFactory = std::function<std::shared_ptr<VpnEngine>()>;

    explicit SessionVpn(EngineFactory makeEngine);

    // The main shell's store, from its construction to its disposal.
    void attach(ProxyStore *store);
    void detach(ProxyStore *store);

    // Stops a running VPN and waits for it, never for the person; true when none runs afterwards.
    // A state the daemon does not give (its query fails or runs out of time) is no answer: the
    // stop is sent all the same, and a state still unknown then gives false. Never throws.
    QCoro::Task<bool> stop();

private:
    EngineFactory _makeEngine;
    QPointer<ProxyStore> _store;
};

} // namespace tervane::app
