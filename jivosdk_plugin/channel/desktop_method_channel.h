#pragma once

#include "jivosdk_plugin/channel/method_channel.h"

namespace tervane::jivosdk {

// The channel on desktops, where the chat vendor's kit has no native side: every outgoing call
// fails as a call to a missing implementation does, and nothing ever arrives from native code.
class DesktopMethodChannel final : public MethodChannel {
public:
    explicit DesktopMethodChannel(QString name);

    [[nodiscard]] QString name() const override { return _name; }
    [[nodiscard]] QCoro::Task<ChannelReply> invokeMethod(QString method, ChannelValue arguments) override;
    void setMethodCallHandler(Handler handler) override;
    [[nodiscard]] bool hasMethodCallHandler() const { return static_cast<bool>(_handler); }

private:
    QString _name;
    // Kept so the plugin's set-up is the same on every platform; no native code calls it here.
    Handler _handler;
};

} // namespace tervane::jivosdk
