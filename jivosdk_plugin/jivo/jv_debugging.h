#pragma once

#include "jivosdk_plugin/jivo/jv_sub_system.h"

namespace tervane::jivosdk {

// The kit's diagnostics: it hands over its archived logs when asked for them.
class JVDebugging final : public JVSubSystem {
public:
    explicit JVDebugging(std::shared_ptr<MethodChannel> channel);

    // Receives the archived logs; does nothing until replaced.
    void setArchiveLogsHandler(std::function<void(const QString &logs)> handler);

    [[nodiscard]] CallResult handleMethodCall(const MethodCall &call) override;

private:
    std::function<void(const QString &)> _archiveLogsHandler = [](const QString &) {};
};

} // namespace tervane::jivosdk
