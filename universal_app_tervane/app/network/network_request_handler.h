#pragma once

#include "shared/exceptions/result.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace tervane::shared {
class Clock;
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

// How one call is reported on failure.
struct HandleOptions {
    // Runs after the standard reporting.
    std::function<void(const shared::RemoteException &)> onError;
    // False shows no snack bar for the failure; the crash report stays, and a failed re-login
    // still ends the session and says so (nobody stays signed in in front of failing lists).
    bool showSnackBarError = true;
    // The answer to the person's own change, which must say why it failed (a refused password
    // change): shown even while another error's snack bar is within its time.
    bool showEvenIfBusy = false;

    // For reads the user did not ask for: a failure only leaves the old value in place.
    [[nodiscard]] static HandleOptions withoutSnackBar()
    {
        HandleOptions options;
        options.showSnackBarError = false;
        return options;
    }
};

// Turns the success-or-error result of a web-API call into the value or nothing, reporting a
// failure on the way: a crash report by kind, one error snack bar at a time in the user's
// language, and after a failed re-login the end of the session.
class NetworkRequestHandler : public std::enable_shared_from_this<NetworkRequestHandler> {
public:
    struct Dependencies {
        shared::Clock *clock = nullptr;
        // The localisation in force now.
        std::function<shared::AppLocalizations()> localizations;
        // Shows an error snack bar for the number of seconds.
        std::function<void(const QString &text, int seconds)> showErrorSnackBar;
        // Whether a snack bar can be seen now (the window exists). A message that cannot be seen
        // does not hold back the next one. Absent: always.
        std::function<bool()> canShowSnackBar;
        // Starts the end of the session (SessionEnd) without waiting for it: after a failed
        // re-login the session ends as the user's own sign-out ends it.
        std::function<void()> endSession;
        // Whether a signed-in session exists. A 401 without one (a guest's request) is no expired
        // session: nothing is shown, reported or ended. Absent: a session is assumed.
        std::function<bool()> hasSession;
        // Moves on at every end of a session (SessionService::endedSessions). A failure of a
        // request sent before a session ended belongs to that session: it shows nothing and ends
        // nothing, and its onError does not run. Absent: no session ever ends.
        std::function<quint64()> endedSessions;
        // Hands the failure and a reason to the crash-report facade.
        std::function<void(const shared::RemoteException &error, const QString &reason)> recordError;
    };

    explicit NetworkRequestHandler(Dependencies dependencies);
    ~NetworkRequestHandler();

    // Awaits the request; its value on success, nothing on failure. An exception thrown by the
    // request itself is not caught. A handler owned by shared pointers that were all let go while
    // the request ran reports nothing: what it would report to is gone with it.
    template<typename Request>
    auto handle(Request request, HandleOptions options = {})
        -> QCoro::Task<std::optional<typename std::invoke_result_t<Request>::value_type::value_type>>
    {
        const std::weak_ptr<NetworkRequestHandler> owner = weak_from_this();
        const bool isShared = !owner.expired();
        const std::optional<quint64> session = currentSession();
        auto result = co_await request();
        if (result.has_value())
            co_return std::move(*result);
        if (!isShared) {
            reportFailure(result.error(), options, session);
            co_return std::nullopt;
        }
        if (const std::shared_ptr<NetworkRequestHandler> self = owner.lock())
            self->reportFailure(result.error(), options, session);
        co_return std::nullopt;
    }

    // The standard reporting of one failure of a request sent in `session` (currentSession()
    // when it was sent; nothing: the session in force).
    void reportFailure(const shared::RemoteException &error, const HandleOptions &options,
                       std::optional<quint64> session = std::nullopt);
    // The session in force, as endedSessions counts it.
    [[nodiscard]] std::optional<quint64> currentSession() const;

    // The crash-report reason of a kind; nothing for the kinds that are not recorded.
    [[nodiscard]] static std::optional<QString> crashReason(const shared::RemoteException &error);
    // The snack-bar text of a server-defined failure.
    [[nodiscard]] static QString serverErrorText(const shared::RemoteException &error,
                                                 const shared::AppLocalizations &l10n);
    [[nodiscard]] bool isShowingError() const { return _busy; }

private:
    void _logToCrashlytics(const shared::RemoteException &error);
    // One at a time: dropped while another is within its time, unless evenIfBusy.
    void _showErrorSnackBar(int seconds, bool evenIfBusy, const QString &text);
    // Shows the snack bar and holds the others back for its time; false when it cannot be seen.
    bool _holdSnackBar(int seconds, const QString &text);
    void _showServerErrorSnackBar(const shared::RemoteException &error, const shared::AppLocalizations &l10n,
                                  bool evenIfBusy);
    void _handleRefreshTokenFailure(const shared::AppLocalizations &l10n);
    void _waitOutExpiry(std::chrono::milliseconds shownFor);

    Dependencies _dependencies;
    bool _busy = false;
    std::unique_ptr<shared::TimerHandle> _busyTimer;
    // "Session expired" is said once per session, however many requests fail with it.
    bool _expiryShowing = false;
    std::unique_ptr<shared::TimerHandle> _expiryTimer;
};

} // namespace tervane::app
