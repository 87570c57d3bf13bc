#include "app/logic/tickets/support_chat.h"

#include "jivosdk_plugin/jivo/jivo.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "shared/logging/log.h"

namespace tervane::app {

namespace {

const QString supportChatLog = QStringLiteral("SupportChat");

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

std::function<QCoro::Task<>(QString, QString)> supportChatOpener()
{
    return [](QString email, QString languageCode) -> QCoro::Task<> {
        const auto opened = co_await openSupportChat(&jivosdk::JivoPlugin::instance(), std::move(email),
                                                     std::move(languageCode));
        if (!opened)
            shared::Log::e(QStringLiteral("The support chat did not open: %1").arg(opened.error().toString()), supportChatLog);
    };
}

QCoro::Task<> setUpSupportChatSession()
{
    const auto setUp = co_await jivosdk::Jivo::session().setup(QString());
    if (!setUp)
        shared::Log::e(QStringLiteral("The support chat session was not set up: %1").arg(setUp.error().toString()),
                       supportChatLog);
}

} // namespace tervane::app
