#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/entities/proxy_model.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace tervane::app {

class ProxyService;
class SessionService;

// What the connect button goes through, read from ProxyService and the session: the current
// local proxy (always for a guest) or the current purchased one.
class ProxySelection {
public:
    ProxySelection(ProxyService *service, SessionService *session);

    [[nodiscard]] bool isGuest() const;
    [[nodiscard]] bool usesLocalProxy() const;
    [[nodiscard]] std::optional<domain::LocalProxyModel> currentLocalProxy() const;
    [[nodiscard]] domain::ProxyModel currentProxy() const;
    // "local:<id>" or "remote:<id>" of what is selected; none when nothing is.
    [[nodiscard]] std::optional<QString> key() const;
    [[nodiscard]] bool hasSelection() const { return key().has_value(); }
    // The traffic accounting's key of what is selected.
    [[nodiscard]] std::optional<QString> trafficKey() const;
    // Whether the selection is the local proxy with this id.
    [[nodiscard]] bool isLocal(qint64 localId) const;

private:
    QPointer<ProxyService> _service;
    QPointer<SessionService> _session;
};

} // namespace tervane::app
