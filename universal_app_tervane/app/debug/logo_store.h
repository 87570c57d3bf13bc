#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

namespace tervane::domain {
class VerifyDevPasswordUseCase;
}

namespace tervane::shared {
class Clock;
// The monotonic clock's moments (shared/async/clock.h).
using MonotonicTime = std::chrono::steady_clock::time_point;
}

namespace tervane::app {

class DebugService;
class SessionService;

// The taps on one logo (or on the version line) and the developer dialog they open: five taps
// within three seconds of the first open it; the dialog unlocks the developer settings with the
// developer password and switches the server flavour while nobody is signed in. Each view that
// counts taps has its own.
class LogoStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDialogOpen READ isDialogOpen NOTIFY isDialogOpenChanged)
    Q_PROPERTY(bool isSwitchingServer READ isSwitchingServer NOTIFY isSwitchingServerChanged)
    Q_PROPERTY(bool hasSwitchServerError READ hasSwitchServerError NOTIFY hasSwitchServerErrorChanged)
    Q_PROPERTY(bool isPasswordVerified READ isPasswordVerified NOTIFY isPasswordVerifiedChanged)
    Q_PROPERTY(bool hasPasswordError READ hasPasswordError NOTIFY hasPasswordErrorChanged)
    Q_PROPERTY(bool canSwitchServer READ canSwitchServer NOTIFY canSwitchServerChanged)
    Q_PROPERTY(bool isUsingProdServer READ isUsingProdServer NOTIFY isUsingProdServerChanged)
public:
    // Taps of one series, counted from its first tap.
    static constexpr int tapsToOpen = 5;
    static constexpr std::chrono::milliseconds tapWindow{3000};

    LogoStore(DebugService *debugService, SessionService *session,
              std::shared_ptr<const domain::VerifyDevPasswordUseCase> verifyPassword, shared::Clock &clock,
              QObject *parent = nullptr);
    ~LogoStore() override;

    [[nodiscard]] bool isDialogOpen() const { return _isDialogOpen; }
    [[nodiscard]] bool isSwitchingServer() const { return _isSwitchingServer; }
    [[nodiscard]] bool hasSwitchServerError() const { return _hasSwitchServerError; }
    [[nodiscard]] bool isPasswordVerified() const { return _isPasswordVerified; }
    [[nodiscard]] bool hasPasswordError() const { return _hasPasswordError; }
    // Guests and signed-out users may switch; a signed-in session may not.
    [[nodiscard]] bool canSwitchServer() const;
    [[nodiscard]] bool isUsingProdServer() const;
    [[nodiscard]] qint64 tapCount() const { return _tapCount; }

    // Ignored while the dialog is open.
    Q_INVOKABLE void registerLogoTap();
    // Exact: the text as typed, no trimming.
    Q_INVOKABLE void verifyPassword(const QString &password);
    Q_INVOKABLE void clearPasswordError();
    // Nothing while a switch runs or while signed in; a failure only raises hasSwitchServerError.
    // The view's call starts it without waiting; C++ that needs the outcome awaits switchServerAsync.
    Q_INVOKABLE void switchServer();
    QCoro::Task<> switchServerAsync();
    // The dialog went away: the next opening starts locked. A running switch keeps its flag.
    Q_INVOKABLE void closeDialog();

    // For tests of the program's views: the build knows the developer password only by its
    // digest, so a test unlocks with a password of its own.
    void setPasswordCheckForTesting(std::shared_ptr<const domain::VerifyDevPasswordUseCase> verifyPassword)
    {
        _verifyPassword = std::move(verifyPassword);
    }

Q_SIGNALS:
    void isDialogOpenChanged();
    void isSwitchingServerChanged();
    void hasSwitchServerErrorChanged();
    void isPasswordVerifiedChanged();
    void hasPasswordErrorChanged();
    void canSwitchServerChanged();
    void isUsingProdServerChanged();

private:
    void setIsDialogOpen(bool value);
    void setIsSwitchingServer(bool value);
    void setHasSwitchServerError(bool value);
    void setIsPasswordVerified(bool value);
    void setHasPasswordError(bool value);

    QPointer<DebugService> _debugService;
    QPointer<SessionService> _session;
    std::shared_ptr<const domain::VerifyDevPasswordUseCase> _verifyPassword;
    shared::Clock &_clock;

    qint64 _tapCount = 0;
    std::optional<shared::MonotonicTime> _firstTapTime;
    bool _isDialogOpen = false;
    bool _isSwitchingServer = false;
    bool _hasSwitchServerError = false;
    bool _isPasswordVerified = false;
    bool _hasPasswordError = false;
};

} // namespace tervane::app
