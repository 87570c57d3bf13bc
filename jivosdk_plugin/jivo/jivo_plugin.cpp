#include "jivosdk_plugin/jivo/jivo_plugin.h"

#include "build_settings.h"
#include "jivosdk_plugin/channel/desktop_method_channel.h"

namespace tervane::jivosdk {

namespace {

struct ProcessPlugin {
    std::shared_ptr<MethodChannel> platformChannel;
    std::unique_ptr<JivoPlugin> plugin;
};

ProcessPlugin &processPlugin()
{
    static ProcessPlugin state;
    return state;
}

} // namespace

JivoPlugin::JivoPlugin(std::shared_ptr<MethodChannel> channel, QString chatChannelId)
    : _channel(std::move(channel))
    , _session(_channel, std::move(chatChannelId))
    , _display(_channel)
    , _notifications(_channel)
    , _debugging(_channel)
{
    _channel->setMethodCallHandler([this](const MethodCall &call) { return onMethodCall(call); });
}

JivoPlugin::~JivoPlugin()
{
    _channel->setMethodCallHandler({});
}

JivoPlugin &JivoPlugin::instance()
{
    auto &state = processPlugin();
    if (!state.plugin) {
        if (!state.platformChannel)
            state.platformChannel = std::make_shared<DesktopMethodChannel>(QString::fromLatin1(channelName));
        state.plugin = std::make_unique<JivoPlugin>(state.platformChannel, QString::fromLatin1(build::jivoChannelId));
    }
    return *state.plugin;
}

bool JivoPlugin::isInstanceCreated()
{
    return static_cast<bool>(processPlugin().plugin);
}

bool JivoPlugin::setPlatformChannel(std::shared_ptr<MethodChannel> channel)
{
    auto &state = processPlugin();
    if (state.plugin)
        return false;
    state.platformChannel = std::move(channel);
    return true;
}

ChannelReply JivoPlugin::onMethodCall(const MethodCall &call)
{
    for (JVSubSystem *part : {static_cast<JVSubSystem *>(&_session), static_cast<JVSubSystem *>(&_display),
                              static_cast<JVSubSystem *>(&_debugging)}) {
        if (auto handled = part->handleMethodCall(call); !handled)
            return ChannelReply(std::unexpect, handled.error());
    }
    // Known and unknown methods alike: the kit only learns that the call arrived.
    return ChannelValue(true);
}

} // namespace tervane::jivosdk
