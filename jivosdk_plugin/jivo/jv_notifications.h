#pragma once

#include "jivosdk_plugin/jivo/jv_sub_system.h"

namespace tervane::jivosdk {

// The kit's push-notification part; the application sends it nothing and it receives nothing.
class JVNotifications final : public JVSubSystem {
public:
    explicit JVNotifications(std::shared_ptr<MethodChannel> channel)
        : JVSubSystem(std::move(channel))
    {
    }
};

} // namespace tervane::jivosdk
