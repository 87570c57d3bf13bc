/*
 * Packs the chat session's commands into string maps, sends them over the shared channel, and
 * passes the unread counter that comes back to a replaceable handler. The channel id given at
 * construction goes into each set-up, so callers supply only the token.
 */
#include "jivosdk_plugin/jivo/jv_session.h"

namespace tervane::jivosdk {

JVSession::JVSession(std::shared_ptr<MethodChannel> channel, QString channelId)
    : JVSubSystem(std::move(channel))
    , _channelId(std::move(channelId))
{
}

QCoro::Task<CallResult> JVSession::setup(QString userToken) const
{
    const StringMap arguments{{QStringLiteral("channel_id"), _channelId}, {QStringLiteral("user_token"), userToken}};
    return send(QStringLiteral("session:setup"), arguments);
}

QCoro::Task<CallResult> JVSession::setContactInfo(QString email) const
{
    // All four keys go out in this order; those the application cannot fill carry a null string
    // instead of being left out.
    const StringMap arguments{{QStringLiteral("name"), QString()},
                              {QStringLiteral("email"), email},
                              {QStringLiteral("phone"), QString()},
                              {QStringLiteral("brief"), QString()}};
    return send(QStringLiteral("session:setContactInfo"), arguments);
}

void JVSession::setUnreadCounterHandler(std::function<void(qint64)> handler)
{
    _unreadCounterHandler = std::move(handler);
}

CallResult JVSession::handleMethodCall(const MethodCall &call)
{
    if (call.method == u"session:updateUnreadCounter(number)")
        return deliver(integerArgument(call), _unreadCounterHandler);
    return {};
}

} // namespace tervane::jivosdk
