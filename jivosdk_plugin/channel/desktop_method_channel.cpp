/*
 * Answers every outgoing call with an "unimplemented" error that names the method and the channel,
 * and stores the incoming-call handler without ever calling it.
 */
#include "jivosdk_plugin/channel/desktop_method_channel.h"

namespace tervane::jivosdk {

DesktopMethodChannel::DesktopMethodChannel(QString name)
    : _name(std::move(name))
{
}

QCoro::Task<ChannelReply> DesktopMethodChannel::invokeMethod(QString method, ChannelValue)
{
    const QString channelName = _name;
    // Nothing is awaited before this, so the task finishes without waiting for the event loop.
    co_return ChannelReply(std::unexpect,
                           PlatformException{QString::fromLatin1(missingImplementationCode),
                                             QStringLiteral("No implementation found for method %1 on channel %2")
                                                 .arg(method, channelName)});
}

void DesktopMethodChannel::setMethodCallHandler(Handler handler)
{
    _handler = std::move(handler);
}

} // namespace tervane::jivosdk
