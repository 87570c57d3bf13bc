/*
 * Ties the chat parts to one channel and routes the kit's calls to them. The constructor installs
 * the receiver and the destructor removes it, so calls arrive only while the plugin exists.
 */
#include "jivosdk_plugin/jivo/jivo_plugin.h"

#include "build_settings.h"
#include "jivosdk_plugin/channel/desktop_method_channel.h"

namespace tervane::jivosdk {

// The parts take _channel, not the parameter, which is empty once moved from; _channel must
// therefore stay declared before them.
JivoPlugin::JivoPlugin(std::shared_ptr<MethodChannel> channel, QString chatChannelId)
    : _channel(std::move(channel))
    , _session(_channel, std::move(chatChannelId))
    , _display(_channel)
    , _notifications(_channel)
    , _debugging(_channel)
{
    // The handler holds a bare this, which is why the destructor must clear it.
    _channel->setMethodCallHandler([this](const MethodCall &call) { return onMethodCall(call); });
}

JivoPlugin::~JivoPlugin()
{
    _channel->setMethodCallHandler({});
}

std::shared_ptr<JivoPlugin> JivoPlugin::overPlatformChannel(std::shared_ptr<MethodChannel> channel)
{
    if (!channel)
        channel = std::make_shared<DesktopMethodChannel>(QString::fromLatin1(channelName));
    return std::make_shared<JivoPlugin>(std::move(channel), QString::fromLatin1(build::jivoChannelId));
}

ChannelReply JivoPlugin::onMethodCall(const MethodCall &call)
{
    for (JVSubSystem *part : {static_cast<JVSubSystem *>(&_session), static_cast<JVSubSystem *>(&_display),
                              static_cast<JVSubSystem *>(&_debugging)}) {
        // The first failure ends the round, and the later parts do not see the call.
        if (auto handled = part->handleMethodCall(call); !handled)
            return ChannelReply(std::unexpect, handled.error());
    }
    // Known and unknown methods alike: the kit only learns that the call arrived.
    return ChannelValue(true);
}

} // namespace tervane::jivosdk
