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
    if (call.method == u"debugging:archiveLogs:callback") {
        const auto logs = stringArgument(call);
        if (!logs)
            return std::unexpected(logs.error());
        _archiveLogsHandler(*logs);
    }
    return {};
}

} // namespace tervane::jivosdk
