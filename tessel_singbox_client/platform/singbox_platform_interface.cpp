#include "tessel_singbox_client/platform/singbox_platform_interface.h"

#include "tessel_singbox_client/platform/singbox_errors.h"

namespace tessel::singbox {

namespace {
// Never destroyed: the instance (and its channel to the daemon) lives to the end of the process,
// and no gRPC teardown runs during static destruction.
std::shared_ptr<SingboxPlatformInterface> &instanceSlot()
{
    static auto *slot = new std::shared_ptr<SingboxPlatformInterface>();
    return *slot;
}
} // namespace

SingboxPlatformInterface &SingboxPlatformInterface::instance()
{
    return *sharedInstance();
}

std::shared_ptr<SingboxPlatformInterface> SingboxPlatformInterface::sharedInstance()
{
    auto instance = instanceSlot();
    if (!instance)
        throw StateError(QStringLiteral("SingboxPlatformInterface not initialized"));
    return instance;
}

std::shared_ptr<SingboxPlatformInterface> SingboxPlatformInterface::tryInstance()
{
    return instanceSlot();
}

void SingboxPlatformInterface::setInstance(std::shared_ptr<SingboxPlatformInterface> instance)
{
    if (!instance)
        throw StateError(QStringLiteral("SingboxPlatformInterface instance must not be empty"));
    instanceSlot() = std::move(instance);
}

void SingboxPlatformInterface::clearInstance()
{
    instanceSlot().reset();
}

} // namespace tessel::singbox
