#include "di/root_shell_providers.h"

#include "app/logic/debug/debug_service.h"
#include "app/debug/debug_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/directory/directory_service.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_service.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/session/session_service.h"
#include "app/logic/splash/version_check_service.h"
#include "app/logic/tickets/support_chat.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "di/shell_providers.h"
#include "domain/usecases/debug/verify_dev_password_use_case.h"
#include "router/router.h"
#include "jivosdk_plugin/jivo/jivo_plugin.h"
#include "shared/di/service_locator.h"

namespace tervane::app {

namespace {

// An object that lives elsewhere, handed to the views as it is.
ShellProvider existing(QString type, QObject *object)
{
    ShellProvider provider;
    provider.type = std::move(type);
    provider.create = [object](ShellScope &) { return object; };
    provider.owned = false;
    provider.lazy = false;
    return provider;
}

} // namespace

QList<ShellProvider> rootShellProviders(const ShellWiring &wiring)
{
    auto &locator = *wiring.locator;
    QList<ShellProvider> providers{
        existing(QStringLiteral("NavigationService"), wiring.navigation),
        existing(QStringLiteral("PanelNavigator"), wiring.panel),
        existing(QStringLiteral("Router"), wiring.router),
    };
    // The session is read by the bars and the frames.
    providers.append(existing(QStringLiteral("SessionService"), locator.get<SessionService>().get()));
    // The update page and dialog reach the store through it.
    providers.append(existing(QStringLiteral("VersionCheckService"), locator.get<VersionCheckService>().get()));

    ShellProvider localeStore;
    localeStore.type = QStringLiteral("LocaleStore");
    // The root view reads it at once.
    localeStore.lazy = false;
    localeStore.create = [&locator, isPhone = wiring.isPhone](ShellScope &) -> QObject * {
        return new LocaleStore(locator.get<LocaleService>().get(), isPhone);
    };
    providers.append(localeStore);

    // One for the whole program; it has no dispose step.
    ShellProvider debugStore;
    debugStore.type = QStringLiteral("DebugStore");
    debugStore.create = [&locator, clock = wiring.clock](ShellScope &) -> QObject * {
        return new DebugStore(locator.get<DebugService>().get(), *clock);
    };
    providers.append(debugStore);

    // Every logo view and the version line make their own logo store through it.
    ShellProvider logoStores;
    logoStores.type = QStringLiteral("LogoStoreFactory");
    logoStores.create = [&locator, clock = wiring.clock](ShellScope &) -> QObject * {
        return new LogoStoreFactory(locator.get<DebugService>().get(), locator.get<SessionService>().get(),
                                    locator.get<domain::VerifyDevPasswordUseCase>(), *clock);
    };
    providers.append(logoStores);

    ShellProvider directoryStore;
    directoryStore.type = QStringLiteral("DirectoryStore");
    directoryStore.create = [&locator, navigation = wiring.navigation,
                             clock = wiring.clock](ShellScope &) -> QObject * {
        auto *store =
            new DirectoryStore(locator.get<DirectoryService>().get(), locator.get<LocaleService>().get(), *navigation,
                               *clock, supportChatOpener([&locator] { return locator.get<jivosdk::JivoPlugin>(); }));
        // The root shell outlives the session; the feedback form does not.
        auto *session = locator.get<SessionService>().get();
        QObject::connect(session, &SessionService::sessionStateChanged, store, [store, session] {
            if (session->sessionState() == domain::SessionState::unauthorized)
                store->endSession();
        });
        return store;
    };
    directoryStore.dispose = [](QObject *store) { static_cast<DirectoryStore *>(store)->disposeControllers(); };
    providers.append(directoryStore);
    return providers;
}

} // namespace tervane::app
