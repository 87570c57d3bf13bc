#pragma once

#include "jivosdk_plugin/channel/method_channel.h"
#include "jivosdk_plugin/jivo/jv_debugging.h"
#include "jivosdk_plugin/jivo/jv_display.h"
#include "jivosdk_plugin/jivo/jv_notifications.h"
#include "jivosdk_plugin/jivo/jv_session.h"

#include <memory>

namespace tervane::jivosdk {

// The bridge to the chat vendor's kit: one channel, "jivosdk_plugin", shared by the four
// sub-objects, and the receiver of the kit's calls, which hands each call to the session, the
// display and the debugging part in turn and answers true.
class JivoPlugin {
public:
    static constexpr auto channelName = "jivosdk_plugin";

    // Installs the receiver of incoming calls on the channel; the chat channel identifier is sent
    // with every session set-up.
    explicit JivoPlugin(std::shared_ptr<MethodChannel> channel, QString chatChannelId);
    // Removes the receiver again.
    ~JivoPlugin();
    JivoPlugin(const JivoPlugin &) = delete;
    JivoPlugin &operator=(const JivoPlugin &) = delete;

    // The program's plugin over the platform's channel (the desktop channel when none is given)
    // with the chat channel identifier of the build; the composition root owns it.
    [[nodiscard]] static std::shared_ptr<JivoPlugin> overPlatformChannel(std::shared_ptr<MethodChannel> channel = {});

    [[nodiscard]] JVSession &session() { return _session; }
    [[nodiscard]] JVDisplay &display() { return _display; }
    [[nodiscard]] JVNotifications &notifications() { return _notifications; }
    [[nodiscard]] JVDebugging &debugging() { return _debugging; }

private:
    [[nodiscard]] ChannelReply onMethodCall(const MethodCall &call);

    std::shared_ptr<MethodChannel> _channel;
    JVSession _session;
    JVDisplay _display;
    JVNotifications _notifications;
    JVDebugging _debugging;
};

} // namespace tervane::jivosdk
