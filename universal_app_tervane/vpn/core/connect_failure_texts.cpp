/*
 * Turns the ways a VPN connect can fail into short texts in the user's language. connectErrorText
 * starts from an exception: it asks daemonSetupErrorText first, and only when that has no answer
 * does it log the detail and let textOf choose by exception type. connectFailureText works on the
 * finished ConnectFailure and supplies a text where the code calls for one or the message is
 * empty.
 */
#include "vpn/core/connect_failure_texts.h"

#include "shared/l10n/localization.h"
#include "shared/logging/log.h"
#include "tessel_singbox_client/platform/singbox_errors.h"
#include "vpn/core/daemon_setup_texts.h"

#include <stdexcept>

namespace tervane::app {

using namespace tessel::singbox;

namespace {

const QString connectLog = QStringLiteral("ProxyVpnCore");

// Rethrows the stored exception so that the catch clauses can sort it by type. They are tried from
// top to bottom, so a clause for a derived type has to stand above the one for its base, or it is
// never reached.
QString textOf(const std::exception_ptr &error, const shared::AppLocalizations &l10n)
{
    try {
        // std::rethrow_exception must not be given a null pointer. The error thrown in its place
        // ends in the catch-all and so yields the general text.
        if (!error)
            throw std::logic_error("no error");
        std::rethrow_exception(error);
    } catch (const ProcessNotFoundException &) {
        return l10n.pick(QStringLiteral("Не удалось запросить разрешение для VPN: не установлена программа pkexec."),
            QStringLiteral("Could not ask for VPN permission: pkexec is not installed."));
    } catch (const PlatformException &rejected) {
        if (rejected.code() == kInvalidConfig)
            return l10n.pick(QStringLiteral("Служба VPN отклонила настройки подключения."),
                QStringLiteral("The VPN service rejected the connection settings."));
        return l10n.pick(QStringLiteral("Служба VPN не смогла начать подключение."),
            QStringLiteral("The VPN service could not start the connection."));
    } catch (const WorkerNotReadyException &) {
        return l10n.pick(QStringLiteral("Программа службы VPN ответила неверно."),
            QStringLiteral("The VPN service program gave an invalid answer."));
    } catch (const TimeoutException &) {
        return l10n.pick(QStringLiteral("Программа службы VPN не ответила вовремя."),
            QStringLiteral("The VPN service program did not answer in time."));
    } catch (const ProcessException &) {
        return l10n.pick(QStringLiteral("Не удалось запустить программу службы VPN."),
            QStringLiteral("The VPN service program could not be started."));
    } catch (...) {
    }
    return l10n.pick(QStringLiteral("Не удалось подключить VPN."), QStringLiteral("The VPN could not connect."));
}

} // namespace

QString serviceNotStartedText(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Служба VPN не запустила подключение вовремя."),
        QStringLiteral("The VPN service did not start the connection in time."));
}

QString previousSessionNotStoppedText(const shared::AppLocalizations &l10n)
{
    return l10n.pick(QStringLiteral("Не удалось остановить прежнее подключение VPN."),
        QStringLiteral("The previous VPN connection could not be stopped."));
}

QString connectErrorText(const std::exception_ptr &error, const shared::AppLocalizations &l10n)
{
    // The privileged set-up logs its own detail.
    if (const auto setupText = daemonSetupErrorText(error, l10n))
        return *setupText;
    shared::Log::w(QStringLiteral("the VPN connect failed: %1").arg(describeError(error)), connectLog);
    return textOf(error, l10n);
}

QString connectFailureText(const ConnectFailure &failure, const shared::AppLocalizations &l10n)
{
    // The code is checked before the message, because ProxyVpnCore sends this failure with a fixed
    // English message that is replaced here by a localized one.
    if (failure.code == connect_failure_codes::unsupportedPlatform)
        return l10n.pick(QStringLiteral("Sing-box VPN не поддерживается на этой платформе"),
                         QStringLiteral("Sing-box VPN is not supported on this platform"));
    if (failure.message.isEmpty())
        return l10n.pick(QStringLiteral("Не удалось подключиться"), QStringLiteral("Connection failed"));
    return failure.message;
}

} // namespace tervane::app
