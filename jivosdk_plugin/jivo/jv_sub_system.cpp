/*
 * Carries commands out and checks the arguments coming in for the classes derived from it. A
 * command waits for its reply on the shared channel and keeps only the failure, if there is one.
 * An incoming argument is read by its exact variant type, and a mismatch becomes an error that
 * goes back to the kit while the handler stays untouched.
 */
#include "jivosdk_plugin/jivo/jv_sub_system.h"

namespace tervane::jivosdk {

namespace {

PlatformException badArgument(const MethodCall &call, const QString &expected)
{
    const QString message = QStringLiteral("%1 takes %2, not %3").arg(call.method, expected, describe(call.arguments));
    return PlatformException{QString::fromLatin1(badArgumentsCode), message};
}

} // namespace

JVSubSystem::JVSubSystem(std::shared_ptr<MethodChannel> channel)
    : _channel(std::move(channel))
{
}

CallResult JVSubSystem::handleMethodCall(const MethodCall &)
{
    return {};
}

QCoro::Task<CallResult> JVSubSystem::send(QString method, ChannelValue arguments) const
{
    // The channel outlives the sub-objects: the plugin that owns both lives for the process.
    const std::shared_ptr<MethodChannel> channel = _channel;
    const ChannelReply reply = co_await channel->invokeMethod(std::move(method), std::move(arguments));
    // The value of a successful reply is dropped: callers learn only that the command succeeded.
    if (!reply)
        co_return CallResult(std::unexpect, reply.error());
    co_return CallResult();
}

std::expected<qint64, PlatformException> JVSubSystem::integerArgument(const MethodCall &call)
{
    // No conversion is tried: the text "3" is refused even though it reads as a number.
    if (const auto *number = std::get_if<qint64>(&call.arguments))
        return *number;
    return std::unexpected(badArgument(call, QStringLiteral("an integer")));
}

std::expected<QString, PlatformException> JVSubSystem::stringArgument(const MethodCall &call)
{
    if (const auto *text = std::get_if<QString>(&call.arguments))
        return *text;
    return std::unexpected(badArgument(call, QStringLiteral("a string")));
}

CallResult JVSubSystem::noArgument(const MethodCall &call)
{
    if (std::holds_alternative<std::monostate>(call.arguments))
        return {};
    return std::unexpected(badArgument(call, QStringLiteral("no argument")));
}

} // namespace tervane::jivosdk
