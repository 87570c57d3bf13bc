#pragma once

#include <QString>

namespace tervane::app {

// Traffic keys: "remote:<id>" for a purchased proxy, "guest:<id>" for a local one. Only local
// keys are counted on the device.
class ProxyTrafficKey {
public:
    [[nodiscard]] static QString remote(qint64 id) { return QStringLiteral("remote:") + QString::number(id); }
    [[nodiscard]] static QString guest(qint64 id) { return QStringLiteral("guest:") + QString::number(id); }
    [[nodiscard]] static bool isLocal(const QString &key) { return key.startsWith(QLatin1String("guest:")); }
};

} // namespace tervane::app
