/*
 * Counts logo taps, opens the developer dialog when a series is complete, and runs the dialog's
 * password check and server switch. The dialog's state is a handful of flags, written through
 * private setters while a shared::Action is held. Whether switching is allowed and which server is
 * in use are not stored but asked of the session and DebugService, whose signals are passed on
 * under this store's names.
 */
#include "app/debug/logo_store.h"

#include "app/logic/debug/debug_service.h"
#include "app/logic/session/session_service.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <exception>

namespace tervane::app {

LogoStore::LogoStore(DebugService *debugService, SessionService *session,
                     std::shared_ptr<const domain::VerifyDevPasswordUseCase> verifyPassword, shared::Clock &clock,
                     QObject *parent)
    : QObject(parent)
    , _debugService(debugService)
    , _session(session)
    , _verifyPassword(std::move(verifyPassword))
    , _clock(clock)
{
    if (session)
        connect(session, &SessionService::sessionStateChanged, this, &LogoStore::canSwitchServerChanged);
    if (debugService)
        connect(debugService, &DebugService::serverFlavorChanged, this, &LogoStore::isUsingProdServerChanged);
}

LogoStore::~LogoStore() = default;

bool LogoStore::canSwitchServer() const
{
    // A missing session counts as signed out, so switching is allowed; a missing debug service,
    // below, counts as not being on the production server.
    return !_session || !_session->isAuthenticated();
}

bool LogoStore::isUsingProdServer() const
{
    return _debugService && _debugService->isUsingProdServer();
}

void LogoStore::registerLogoTap()
{
    if (_isDialogOpen)
        return;
    // Monotonic time keeps a change of the system clock from stretching or cutting the window.
    const shared::MonotonicTime now = _clock.monotonicNow();
    // The window runs from the series' first tap, not from the tap before.
    if (!_firstTapTime || now - *_firstTapTime > tapWindow) {
        // Taps at 0, 700, 1400, 2100 and 2800 ms open the dialog. With the fifth at 3100 ms the
        // series is over, and that tap becomes the first of a new one; at exactly 3000 ms it would
        // still count.
        _firstTapTime = now;
        _tapCount = 1;
        return;
    }
    ++_tapCount;
    if (_tapCount < tapsToOpen)
        return;
    // Cleared before opening, so that five fresh taps are needed once the dialog has been closed.
    _tapCount = 0;
    _firstTapTime.reset();
    shared::Action action;
    setIsDialogOpen(true);
}

void LogoStore::verifyPassword(const QString &password)
{
    // Without a use case every password is refused. The two flags set below are always opposite
    // after a check.
    const bool verified = _verifyPassword && _verifyPassword->execute(password);
    shared::Action action;
    setIsPasswordVerified(verified);
    setHasPasswordError(!verified);
}

void LogoStore::clearPasswordError()
{
    if (!_hasPasswordError)
        return;
    shared::Action action;
    setHasPasswordError(false);
}

QCoro::Task<> LogoStore::switchServerAsync()
{
    if (_isSwitchingServer || !canSwitchServer() || !_debugService)
        co_return;
    QPointer<LogoStore> self(this);
    QPointer<DebugService> service = _debugService;
    {
        // The inner block ends the action before the coroutine can suspend at the await.
        shared::Action action;
        setIsSwitchingServer(true);
        setHasSwitchServerError(false);
    }
    // This callback is the only place where the flag can go back to false. The scope is declared
    // outside the try, so it covers success and failure alike.
    shared::BusyScope busy(self, [this](bool value) {
        shared::Action action;
        setIsSwitchingServer(value);
    });
    try {
        co_await service->switchToOppositeServer();
    } catch (...) {
        // The exception stops here: whoever awaits this task sees it finish normally and has to
        // read hasSwitchServerError.
        shared::Log::e(shared::ErrorScope::describe(std::current_exception()), QStringLiteral("LogoStore"));
        if (self) {
            shared::Action action;
            setHasSwitchServerError(true);
        }
    }
}

void LogoStore::switchServer()
{
    shared::spawn(switchServerAsync());
}

void LogoStore::closeDialog()
{
    // The tap series needs no reset, as registerLogoTap emptied it before opening.
    shared::Action action;
    setIsDialogOpen(false);
    setHasSwitchServerError(false);
    setIsPasswordVerified(false);
    setHasPasswordError(false);
}

void LogoStore::setIsDialogOpen(bool value)
{
    shared::assign(this, _isDialogOpen, value, &LogoStore::isDialogOpenChanged);
}

void LogoStore::setIsSwitchingServer(bool value)
{
    shared::assign(this, _isSwitchingServer, value, &LogoStore::isSwitchingServerChanged);
}

void LogoStore::setHasSwitchServerError(bool value)
{
    shared::assign(this, _hasSwitchServerError, value, &LogoStore::hasSwitchServerErrorChanged);
}

void LogoStore::setIsPasswordVerified(bool value)
{
    shared::assign(this, _isPasswordVerified, value, &LogoStore::isPasswordVerifiedChanged);
}

void LogoStore::setHasPasswordError(bool value)
{
    shared::assign(this, _hasPasswordError, value, &LogoStore::hasPasswordErrorChanged);
}

} // namespace tervane::app

#include "moc_logo_store.cpp"
