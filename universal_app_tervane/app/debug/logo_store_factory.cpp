/*
 * Holds what every LogoStore needs, so that a view can ask for its own by passing nothing but
 * itself. The factory keeps no list of the stores it makes.
 */
#include "app/debug/logo_store_factory.h"

#include "app/logic/debug/debug_service.h"
#include "app/debug/logo_store.h"
#include "app/logic/session/session_service.h"

#include <QQmlEngine>

namespace tervane::app {

LogoStoreFactory::LogoStoreFactory(DebugService *debugService, SessionService *session,
                                   std::shared_ptr<const domain::VerifyDevPasswordUseCase> verifyPassword,
                                   shared::Clock &clock, QObject *parent)
    : QObject(parent)
    , _debugService(debugService)
    , _session(session)
    , _verifyPassword(std::move(verifyPassword))
    , _clock(clock)
{
}

// The owner becomes the store's QObject parent and deletes it. With a null owner there is no
// parent, and deletion falls to the caller.
LogoStore *LogoStoreFactory::create(QObject *owner)
{
    auto *store = new LogoStore(_debugService, _session, _verifyPassword, _clock, owner);
    // The owning view deletes it, not the script engine's collector.
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

} // namespace tervane::app

#include "moc_logo_store_factory.cpp"
