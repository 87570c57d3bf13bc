#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace tervane::domain {
class VerifyDevPasswordUseCase;
}

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class DebugService;
class LogoStore;
class SessionService;

// Makes the logo store of each view that counts logo taps, from the program's objects.
class LogoStoreFactory : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/debug/logo_store.h")
public:
    LogoStoreFactory(DebugService *debugService, SessionService *session,
                     std::shared_ptr<const domain::VerifyDevPasswordUseCase> verifyPassword, shared::Clock &clock,
                     QObject *parent = nullptr);

    // A new store owned by the view (it goes with the view).
    Q_INVOKABLE tervane::app::LogoStore *create(QObject *owner);

private:
    QPointer<DebugService> _debugService;
    QPointer<SessionService> _session;
    std::shared_ptr<const domain::VerifyDevPasswordUseCase> _verifyPassword;
    shared::Clock &_clock;
};

} // namespace tervane::app
