// The root shell's stores.
#include "di/store_factories.h"

#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/debug/debug_service.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/tickets/support_chat.h"
#include "di/shell_providers.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

LocaleStore *makeLocaleStore(const ShellWiring &wiring)
{
    return new LocaleStore(wiring.locator->get<LocaleService>().get(), wiring.isPhone);
}

DebugStore *makeDebugStore(const ShellWiring &wiring)
{
    return new DebugStore(wiring.locator->get<DebugService>().get(), *wiring.clock);
}

LogoStoreFactory *makeLogoStoreFactory(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    return new LogoStoreFactory(locator.get<DebugService>().get(), locator.get<SessionService>().get(),
                                locator.get<domain::VerifyDevPasswordUseCase>(), *wiring.clock);
}

DirectoryStore *makeDirectoryStore(const ShellWiring &wiring)
{
    auto *locator = wiring.locator;
    auto *store = new DirectoryStore(locator->get<DirectoryService>().get(), locator->get<LocaleService>().get(),
                                     *wiring.navigation, *wiring.clock,
                                     supportChatOpener([locator] { return locator->get<jivosdk::JivoPlugin>(); }));
    // The root shell outlives the session; the feedback form does not: it ends with a sign-out
    // whose state could not be stored, and with a guest's session when the guest signs in.
    auto *session = locator->get<SessionService>().get();
    QObject::connect(session, &SessionService::sessionEnded, store, [store] { store->endSession(); });
    return store;
}

} // namespace tervane::app
