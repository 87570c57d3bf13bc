/*
 * Passes the kit's archived logs to a replaceable handler. Other methods count as success, because
 * the plugin offers this part calls that are meant for the others too.
 */
#include "jivosdk_plugin/jivo/jv_debugging.h"

namespace tervane::jivosdk {

JVDebugging::JVDebugging(std::shared_ptr<MethodChannel> channel)
    : JVSubSystem(std::move(channel))
{
}

void JVDebugging::setArchiveLogsHandler(std::function<void(const QString &)> handler)
{
    _archiveLogsHandler = std::move(handler);
}

CallResult JVDebugging::handleMethodCall(const MethodCall &call)
{
    if (call.method == u"debugging:archiveLogs:callback")
        return deliver(stringArgument(call), _archiveLogsHandler);
    return {};
}

} // namespace tervane::jivosdk
