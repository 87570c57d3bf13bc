/*
 * Works out what the connection goes through by reading the service and the session on each call;
 * it keeps no selection of its own. usesLocalProxy picks the branch that key, trafficKey and
 * isLocal follow: a guest counts as local whatever source the service holds. Both pointers are
 * guarded, so once the service is gone the getters fall back to no local proxy and an empty
 * purchased one.
 */
#include "app/logic/proxy/proxy_selection.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/session/session_service.h"
#include "vpn/traffic/proxy_traffic_key.h"

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using domain::SelectedProxySource;

ProxySelection::ProxySelection(ProxyService *service, SessionService *session)
    : _service(service)
    , _session(session)
{
}

bool ProxySelection::isGuest() const
{
    return _session && _session->isGuest();
}

bool ProxySelection::usesLocalProxy() const
{
    return isGuest() || (_service && _service->selectedProxySource() == SelectedProxySource::local);
}

std::optional<LocalProxyModel> ProxySelection::currentLocalProxy() const
{
    return _service ? _service->currentLocalProxy() : std::nullopt;
}

ProxyModel ProxySelection::currentProxy() const
{
    return _service ? _service->currentProxy() : ProxyModel{};
}

std::optional<QString> ProxySelection::key() const
{
    if (usesLocalProxy()) {
        const auto local = currentLocalProxy();
        if (!local)
            return std::nullopt;
        // The prefix keeps equal ids apart: local 7 gives "local:7", purchased 7 gives "remote:7".
        return QStringLiteral("local:") + QString::number(local->localId);
    }
    const qint64 id = currentProxy().id;
    if (id == 0)
        return std::nullopt;
    return QStringLiteral("remote:") + QString::number(id);
}

std::optional<QString> ProxySelection::trafficKey() const
{
    if (usesLocalProxy()) {
        const auto local = currentLocalProxy();
        if (local)
            return ProxyTrafficKey::guest(local->localId);
        return std::nullopt;
    }
    const qint64 id = currentProxy().id;
    if (id != 0)
        return ProxyTrafficKey::remote(id);
    return std::nullopt;
}

bool ProxySelection::isLocal(qint64 localId) const
{
    // A local proxy can stay current while the purchased source is selected, so a matching id
    // alone is not enough.
    if (!usesLocalProxy())
        return false;
    const auto current = currentLocalProxy();
    return current && current->localId == localId;
}

} // namespace tervane::app
