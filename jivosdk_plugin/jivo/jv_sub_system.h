#pragma once

#include "jivosdk_plugin/channel/method_channel.h"

#include <memory>

namespace tervane::jivosdk {

// The common base of the plugin's sub-objects: each sends its commands over the plugin's one
// channel and answers the incoming calls named after it.
class JVSubSystem {
public:
    virtual ~JVSubSystem() = default;
    JVSubSystem(const JVSubSystem &) = delete;
    JVSubSystem &operator=(const JVSubSystem &) = delete;

    // Runs this object's handler when the call's method is one of its names. A call whose argument
    // has another type than the method takes is refused and runs nothing; a call of another name
    // passes untouched.
    [[nodiscard]] virtual CallResult handleMethodCall(const MethodCall &call);

protected:
    explicit JVSubSystem(std::shared_ptr<MethodChannel> channel);

    // Sends a command and reduces the reply to whether it succeeded.
    [[nodiscard]] QCoro::Task<CallResult> send(QString method, ChannelValue arguments = {}) const;

    // The call's argument as the method's type, or the refusal to send back.
    [[nodiscard]] static std::expected<qint64, PlatformException> integerArgument(const MethodCall &call);
    [[nodiscard]] static std::expected<QString, PlatformException> stringArgument(const MethodCall &call);
    [[nodiscard]] static CallResult noArgument(const MethodCall &call);
    // Runs the handler with the argument, or gives back the refusal when there is none.
    template<typename T, typename Handler>
    [[nodiscard]] static CallResult deliver(const std::expected<T, PlatformException> &argument, const Handler &handler)
    {
        if (!argument)
            return std::unexpected(argument.error());
        handler(*argument);
        return {};
    }

private:
    std::shared_ptr<MethodChannel> _channel;
};

} // namespace tervane::jivosdk
