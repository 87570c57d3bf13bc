#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::app {

class ProxyVpnCore;

// The VPN core's own log, as the developer log sheet reads and clears it.
class NativeLogSource {
public:
    virtual ~NativeLogSource() = default;
    [[nodiscard]] virtual QCoro::Task<QString> getNativeLog() = 0;
    [[nodiscard]] virtual QCoro::Task<> clearNativeLog() = 0;
};

// The log of a proxy store's core; none for none.
[[nodiscard]] std::shared_ptr<NativeLogSource> nativeLogOf(std::shared_ptr<ProxyVpnCore> core);

} // namespace tervane::app
