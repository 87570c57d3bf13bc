#include "app/network/network_request_handler.h"

#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"

#include <QStringList>

namespace tervane::app {

namespace {

using shared::RemoteException;
using shared::RemoteExceptionKind;

// A value of the server's messages as text, or nothing when it is not a text.
std::optional<QString> textValue(const QVariantMap &messages, const QString &key)
{
    const auto found = messages.constFind(key);
    if (found == messages.cend() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

QString messagesText(const QVariantMap &messages)
{
    QStringList parts;
    for (auto it = messages.cbegin(); it != messages.cend(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value().toString();
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

} // namespace

NetworkRequestHandler::NetworkRequestHandler(Dependencies dependencies)
    : _dependencies(std::move(dependencies))
{
}

NetworkRequestHandler::~NetworkRequestHandler() = default;

std::optional<quint64> NetworkRequestHandler::currentSession() const
{
    if (!_dependencies.endedSessions)
        return std::nullopt;
    return _dependencies.endedSessions();
}

void NetworkRequestHandler::reportFailure(const RemoteException &error, const HandleOptions &options,
                                          std::optional<quint64> session)
{
    // A late failure of a session that has ended shows nowhere and ends nothing: the session in
    // force now is another one (or none).
    if (session && session != currentSession()) {
        shared::Log::w(QStringLiteral("A failure of an ended session dropped: %1").arg(shared::toString(error.kind())),
                       QStringLiteral("NetworkRequestHandler"));
        return;
    }
    // Before the first build of the root view the localisation is English.
    const shared::AppLocalizations l10n =
        _dependencies.localizations ? _dependencies.localizations() : shared::AppLocalizations();
    // A guest's request that needs a session was refused: the guest simply does not see it.
    const bool sessionExpired = error.kind() == RemoteExceptionKind::refreshTokenFailed;
    if (sessionExpired && _dependencies.hasSession && !_dependencies.hasSession()) {
        if (options.onError)
            options.onError(error);
        return;
    }
    _logToCrashlytics(error);
    // A failed re-login ends the session whether or not the request shows its errors: a silent
    // list load is as signed out as a tapped button.
    if (sessionExpired) {
        _handleRefreshTokenFailure(l10n);
    } else if (options.showSnackBarError) {
        const bool evenIfBusy = options.showEvenIfBusy;
        switch (error.kind()) {
        case RemoteExceptionKind::noInternet:
            _showErrorSnackBar(5, evenIfBusy, l10n.pick(QStringLiteral("Нет подключения к интернету"),
                                            QStringLiteral("No internet connection")));
            break;
        case RemoteExceptionKind::serverDefined:
            if (textValue(error.generalMessages(), QStringLiteral("error")) == QStringLiteral("amount_gt_balance"))
                _showErrorSnackBar(5, evenIfBusy, l10n.pick(QStringLiteral("Недостаточно средств на балансе"),
                                                QStringLiteral("Insufficient balance")));
            else
                _showServerErrorSnackBar(error, l10n, evenIfBusy);
            break;
        case RemoteExceptionKind::refreshTokenFailed:
            break;
        case RemoteExceptionKind::timeout:
            _showErrorSnackBar(5, evenIfBusy, l10n.pick(QStringLiteral("Превышено время ожидания. Попробуйте еще раз"),
                                            QStringLiteral("Request timed out. Please try again")));
            break;
        case RemoteExceptionKind::network:
        case RemoteExceptionKind::serverUndefined:
        case RemoteExceptionKind::badCertificate:
        case RemoteExceptionKind::cancellation:
        case RemoteExceptionKind::unknown:
            _showErrorSnackBar(5, evenIfBusy, l10n.pick(QStringLiteral("Что-то пошло не так. Попробуйте еще раз"),
                                            QStringLiteral("Something went wrong. Please try again!")));
            break;
        }
    }
    if (options.onError)
        options.onError(error);
}

QString NetworkRequestHandler::serverErrorText(const RemoteException &error, const shared::AppLocalizations &l10n)
{
    const QVariantMap messages = error.generalMessages();
    if (textValue(messages, QStringLiteral("error")) == QStringLiteral("user_exists_email"))
        return l10n.pick(QStringLiteral("Пользователь уже зарегистрирован"), QStringLiteral("User already registered"));
    if (const auto detail = textValue(messages, QStringLiteral("detail")))
        return *detail;
    if (const auto message = textValue(messages, QStringLiteral("message")))
        return *message;
    return l10n.pick(QStringLiteral("Ошибка сервера"), QStringLiteral("Server error"));
}

void NetworkRequestHandler::_showServerErrorSnackBar(const RemoteException &error, const shared::AppLocalizations &l10n,
                                                     bool evenIfBusy)
{
    _showErrorSnackBar(5, evenIfBusy, serverErrorText(error, l10n));
}

void NetworkRequestHandler::_showErrorSnackBar(int seconds, bool evenIfBusy, const QString &text)
{
    // One at a time: while the last one is within its time, others are dropped, not queued.
    if (_busy && !evenIfBusy)
        return;
    _holdSnackBar(seconds, text);
}

bool NetworkRequestHandler::_holdSnackBar(int seconds, const QString &text)
{
    // Before the window exists nothing can be seen: holding the others back would hide the first
    // error of the first screen.
    if (_dependencies.canShowSnackBar && !_dependencies.canShowSnackBar())
        return false;
    _busy = true;
    if (_dependencies.showErrorSnackBar)
        _dependencies.showErrorSnackBar(text, seconds);
    if (_dependencies.clock)
        _busyTimer = _dependencies.clock->startTimer(std::chrono::seconds(seconds), [this] { _busy = false; });
    return true;
}

void NetworkRequestHandler::_handleRefreshTokenFailure(const shared::AppLocalizations &l10n)
{
    if (_dependencies.endSession)
        _dependencies.endSession();
    // Never dropped for another message: the person must learn why they are signed out.
    if (_expiryShowing)
        return;
    constexpr int expirySeconds = 3;
    if (!_holdSnackBar(expirySeconds, l10n.pick(QStringLiteral("Сессия истекла. Войдите заново"),
                                                QStringLiteral("Session expired. Please log in again"))))
        return;
    _expiryShowing = true;
    _waitOutExpiry(std::chrono::seconds(expirySeconds));
}

void NetworkRequestHandler::_waitOutExpiry(std::chrono::milliseconds shownFor)
{
    if (!_dependencies.clock)
        return;
    _expiryTimer = _dependencies.clock->startTimer(shownFor, [this] {
        // Requests still failing while the session's end runs (a VPN that takes its time to
        // stop) say nothing new; once it has ended, a later session's expiry is news again.
        if (_dependencies.hasSession && _dependencies.hasSession())
            _waitOutExpiry(std::chrono::seconds(1));
        else
            _expiryShowing = false;
    });
}

std::optional<QString> NetworkRequestHandler::crashReason(const RemoteException &error)
{
    switch (error.kind()) {
    case RemoteExceptionKind::noInternet:
    case RemoteExceptionKind::network:
    case RemoteExceptionKind::cancellation:
        return std::nullopt;
    case RemoteExceptionKind::serverDefined:
        return QStringLiteral("Server error: ") + shared::toString(error.kind()) + QStringLiteral(" / ")
               + messagesText(error.generalMessages());
    case RemoteExceptionKind::serverUndefined:
        return QStringLiteral("Server undefined error");
    case RemoteExceptionKind::badCertificate:
        return QStringLiteral("API: bad certificate");
    case RemoteExceptionKind::refreshTokenFailed:
        return QStringLiteral("Auth: refresh token failed");
    case RemoteExceptionKind::timeout:
        return QStringLiteral("API: timeout");
    case RemoteExceptionKind::unknown:
        break;
    }
    return QStringLiteral("Unhandled RemoteExceptionKind: ") + shared::toString(error.kind());
}

void NetworkRequestHandler::_logToCrashlytics(const RemoteException &error)
{
    const auto reason = crashReason(error);
    if (reason && _dependencies.recordError)
        _dependencies.recordError(error, *reason);
}

} // namespace tervane::app
