#pragma once

#include "jivosdk_plugin/jivo/jv_sub_system.h"

namespace tervane::jivosdk {

// The chat session: who the user is and which chat channel of the service they reach.
class JVSession final : public JVSubSystem {
public:
    JVSession(std::shared_ptr<MethodChannel> channel, QString channelId);

    // Starts the session on the service's chat channel for the user the token names (empty for
    // an anonymous visitor).
    [[nodiscard]] QCoro::Task<CallResult> setup(QString userToken) const;
    // The contact shown to the support agents; only the e-mail is known to the application.
    [[nodiscard]] QCoro::Task<CallResult> setContactInfo(QString email) const;

    // Receives the number of unread chat messages; does nothing until replaced.
    void setUnreadCounterHandler(std::function<void(qint64 count)> handler);

    [[nodiscard]] CallResult handleMethodCall(const MethodCall &call) override;

private:
    QString _channelId;
    std::function<void(qint64)> _unreadCounterHandler = [](qint64) {};
};

} // namespace tervane::jivosdk
