/*
 * Drives the chat plugin through its opening steps and turns a failure into a log entry for
 * callers that expect no result. The opener from supportChatOpener passes through openAndLog to
 * openSupportChat, which stops at the first failed step, while start-up sets up a session without
 * a user.
 */
#include "app/logic/tickets/support_chat.h"

#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

const QString supportChatLog = QStringLiteral("SupportChat");

// Owning the shared pointer keeps the plugin alive across every wait, since openSupportChat only
// borrows it.
QCoro::Task<> openAndLog(std::shared_ptr<jivosdk::JivoPlugin> plugin, QString email, QString languageCode)
{
    const auto opened = co_await openSupportChat(plugin.get(), std::move(email), std::move(languageCode));
    if (!opened)
        shared::Log::e(QStringLiteral("The support chat did not open: %1").arg(opened.error().toString()), supportChatLog);
}

} // namespace

QString chatUserToken(const QString &email)
{
    if (email.isEmpty())
        return {};
    return QString::fromLatin1(email.toUtf8().toBase64(QByteArray::Base64UrlEncoding));
}

QCoro::Task<jivosdk::CallResult> openSupportChat(jivosdk::JivoPlugin *plugin, QString email, QString languageCode)
{
    // The plugin lives for the process (tests keep theirs alive until the task ends).
    const QString token = chatUserToken(email);
    if (auto step = co_await plugin->session().setContactInfo(email); !step)
        co_return step;
    if (auto step = co_await plugin->session().setup(token); !step)
        co_return step;
    const jivosdk::ChatLocale locale{.languageCode = languageCode, .countryCode = {}};
    if (auto step = co_await plugin->display().setLocale(locale); !step)
        co_return step;
    co_return co_await plugin->display().present();
}

std::function<QCoro::Task<>(QString, QString)>
supportChatOpener(std::function<std::shared_ptr<jivosdk::JivoPlugin>()> plugin)
{
    return [plugin = std::move(plugin)](QString email, QString languageCode) {
        // The lambda is no coroutine: it calls the getter at once, and openAndLog's own parameters
        // carry the values from there.
        return openAndLog(plugin(), std::move(email), std::move(languageCode));
    };
}

QCoro::Task<> setUpSupportChatSession(std::shared_ptr<jivosdk::JivoPlugin> plugin)
{
    // An empty token is also what chatUserToken gives a guest.
    const auto setUp = co_await plugin->session().setup(QString());
    if (!setUp)
        shared::Log::e(QStringLiteral("The support chat session was not set up: %1").arg(setUp.error().toString()),
                       supportChatLog);
}

} // namespace tervane::app
