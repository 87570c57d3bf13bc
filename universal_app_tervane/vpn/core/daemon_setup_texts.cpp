/*
 * Supplies the user's texts for a VPN service that could not be made ready. daemonNotReadyText
 * covers a readiness value that came back without an exception, and daemonSetupErrorText covers
 * exceptions of the set-up. The latter also logs the detail, and returns nothing for other errors,
 * which leaves both wording and logging to its caller.
 */
#include "vpn/core/daemon_setup_texts.h"

#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/singbox_errors.h"

namespace tervane::app {

using tessel::singbox::DaemonReadiness;

namespace {
const QString daemonSetupLog = QStringLiteral("ProxyVpnCore");
} // namespace

QString daemonNotReadyText(DaemonReadiness readiness, const shared::AppLocalizations &l10n)
{
    switch (readiness) {
    case DaemonReadiness::noAuthenticationAgent:
        return l10n.pick(QStringLiteral("Не удалось запросить разрешение для VPN: не запущен агент аутентификации."),
                   QStringLiteral("Could not ask for VPN permission: no authentication agent is running."));
    case DaemonReadiness::notAnswering:
        return l10n.pick(QStringLiteral("Служба VPN установлена, но не отвечает."),
                   QStringLiteral("The VPN service was set up but does not respond."));
    case DaemonReadiness::abandoned:
        return l10n.pick(QStringLiteral("Подключение отменено."), QStringLiteral("The connection was cancelled."));
    // ready is listed to complete the switch: ProxyVpnCore asks for a text only when the readiness
    // is another value.
    case DaemonReadiness::ready:
    case DaemonReadiness::refused:
        break;
    }
    return l10n.pick(QStringLiteral("Разрешение для VPN не получено."), QStringLiteral("VPN permission was not granted."));
}

std::optional<QString> daemonSetupErrorText(const std::exception_ptr &error, const shared::AppLocalizations &l10n)
{
    try {
        // Rethrowing a null pointer would be undefined, so a null error skips the throw and ends
        // at nullopt, as an unrelated exception does.
        if (error)
            std::rethrow_exception(error);
    } catch (const tessel::singbox::DaemonNotFoundException &missing) {
        shared::Log::w(missing.toString(), daemonSetupLog);
        return l10n.pick(QStringLiteral("Программа службы VPN не найдена. Переустановите приложение."),
                   QStringLiteral("The VPN service program is missing. Reinstall the application."));
    } catch (const tessel::singbox::ElevatedCommandException &failed) {
        shared::Log::w(failed.toString(), daemonSetupLog);
        return l10n.pick(QStringLiteral("Не удалось настроить службу VPN."),
                   QStringLiteral("The VPN service could not be set up."));
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace tervane::app
