#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace tervane::domain {

// A proxy typed into the proxy checker. The port stays as typed; the checker validates it.
// The credentials are both given or both absent.
struct CheckProxyModel {
    Q_GADGET
    Q_PROPERTY(QString host MEMBER host)
    Q_PROPERTY(QString port MEMBER port)
public:
    QString host;
    QString port;
    std::optional<QString> username;
    std::optional<QString> password;
};

} // namespace tervane::domain
