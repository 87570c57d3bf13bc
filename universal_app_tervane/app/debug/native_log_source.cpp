/*
 * Wraps a VPN core so that log readers see only the reading and clearing of its log.
 */
#include "app/debug/native_log_source.h"

#include "vpn/core/proxy_vpn_core.h"

namespace tervane::app {

namespace {

// Shares ownership of the core and calls it unchecked: nativeLogOf, its only maker, returns null
// instead of wrapping a null core.
class CoreNativeLog final : public NativeLogSource {
public:
    explicit CoreNativeLog(std::shared_ptr<ProxyVpnCore> core)
        : _core(std::move(core))
    {
    }
    QCoro::Task<QString> getNativeLog() override { return _core->getNativeLog(); }
    QCoro::Task<> clearNativeLog() override { return _core->clearNativeLog(); }

private:
    std::shared_ptr<ProxyVpnCore> _core;
};

} // namespace

std::shared_ptr<NativeLogSource> nativeLogOf(std::shared_ptr<ProxyVpnCore> core)
{
    if (!core)
        return nullptr;
    return std::make_shared<CoreNativeLog>(std::move(core));
}

} // namespace tervane::app
