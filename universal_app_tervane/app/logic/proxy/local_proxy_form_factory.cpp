/*
 * Gathers what the local-proxy form's store needs and builds one store per call of create. The
 * record to edit, if there is one, comes in as a QVariant. The localisations are read at that
 * moment and handed over with it, so each form starts with the language then in force.
 */
#include "app/logic/proxy/local_proxy_form_factory.h"

#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_service.h"
#include "domain/entities/local_proxy_model.h"
#include "shared/l10n/localization.h"

#include <QQmlEngine>

namespace tervane::app {

LocalProxyFormFactory::LocalProxyFormFactory(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , _proxyService(dependencies.proxyService)
    , _localization(dependencies.localization)
    , _navigation(dependencies.navigation)
    , _panel(dependencies.panel)
    , _clock(std::move(dependencies.clock))
{
}

LocalProxyFormStore *LocalProxyFormFactory::create(const QVariant &proxy, bool inPanel, QObject *owner)
{
    std::optional<domain::LocalProxyModel> editing;
    // The stored type must be exactly LocalProxyModel. An empty QVariant leaves editing unset, and
    // the store then adds a proxy.
    if (proxy.metaType() == QMetaType::fromType<domain::LocalProxyModel>())
        editing = proxy.value<domain::LocalProxyModel>();
    const shared::AppLocalizations localizations = _localization ? _localization->localizations()
                                                                 : shared::AppLocalizations();
    // Both pointers are dereferenced here, so navigation and panel must be set and must outlive
    // every store.
    LocalProxyFormStore::Navigation navigation{*_navigation, *_panel, inPanel};
    auto *store = new LocalProxyFormStore(_proxyService.data(), localizations, navigation, _clock, std::move(editing),
                                          owner);
    // The page that asked owns it, not the script engine's collector.
    QQmlEngine::setObjectOwnership(store, QQmlEngine::CppOwnership);
    return store;
}

} // namespace tervane::app

#include "moc_local_proxy_form_factory.cpp"
