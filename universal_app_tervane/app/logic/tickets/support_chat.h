#pragma once

#include "jivosdk_plugin/channel/method_channel.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::jivosdk {
class JivoPlugin;
}

namespace tervane::app {

// The token that names the user to the chat service: the e-mail's UTF-8 bytes in URL-safe base64
// with "=" padding; empty for an empty e-mail (a guest).
[[nodiscard]] QString chatUserToken(const QString &email);

// Opens the vendor's chat for the user (phone layout): the contact's e-mail, the session for the
// user's token, the chat's language ("ru" or "en") and the chat window, each waited for before the
// next. The first step that fails ends it; its error is returned.
QCoro::Task<jivosdk::CallResult> openSupportChat(jivosdk::JivoPlugin *plugin, QString email, QString languageCode);

// The directory store's chat opener: openSupportChat on the plugin the getter gives when the chat
// opens, its failure logged. On desktops, where the chat kit has no native side, the first step
// fails and nothing opens.
[[nodiscard]] std::function<QCoro::Task<>(QString email, QString languageCode)>
supportChatOpener(std::function<std::shared_ptr<jivosdk::JivoPlugin>()> plugin);

// The anonymous chat session of start-up (phone layout), its failure logged.
QCoro::Task<> setUpSupportChatSession(std::shared_ptr<jivosdk::JivoPlugin> plugin);

} // namespace tervane::app
