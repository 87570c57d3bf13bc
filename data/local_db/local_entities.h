#pragma once

#include "data/local_db/box.h"

#include <QDateTime>
#include <QString>

namespace tervane::data {

// The protocol chosen on this device for one purchased proxy; the record id is the proxy's id.
struct ProxyLocalState {
    qint64 proxyId = 0;
    // The protocol's label, for example "SOCKS5".
    QString type;

    friend bool operator==(const ProxyLocalState &, const ProxyLocalState &) = default;
};

// The core's downloaded-bytes counter when the traffic of `trafficKey` was last saved. At most
// one record, always with id 1.
struct ProxyTrafficCheckpointLocal {
    qint64 id = 0;
    QString trafficKey;
    qint64 singboxDownloadedBytes = 0;

    friend bool operator==(const ProxyTrafficCheckpointLocal &, const ProxyTrafficCheckpointLocal &) = default;
};

// The bytes counted for one traffic key; the key is unique.
struct ProxyTrafficLocal {
    qint64 id = 0;
    QString trafficKey;
    qint64 downloadedBytes = 0;

    friend bool operator==(const ProxyTrafficLocal &, const ProxyTrafficLocal &) = default;
};

// A proxy the user added. Its password is not here: `secretId` names the encrypted preference
// that holds it, or is empty when none is kept.
struct LocalProxyLocal {
    qint64 id = 0;
    QString name;
    QString host;
    qint64 port = 0;
    // The name of a TypeProxyEnum value.
    QString protocol;
    // The name of a LocalProxyAuthenticationMethod value.
    QString authenticationMethod;
    QString username;
    QString secretId;
    QString publicIp;
    QString countryCode;
    // Stored as UTC milliseconds since the epoch; read back in UTC.
    QDateTime createdAt = epoch();
    QDateTime updatedAt = epoch();

    [[nodiscard]] static QDateTime epoch() { return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC); }
    friend bool operator==(const LocalProxyLocal &, const LocalProxyLocal &) = default;
};

// Properties that queries name.
namespace query_properties {
[[nodiscard]] const QueryProperty<ProxyLocalState, qint64> &proxyLocalStateProxyId();
[[nodiscard]] const QueryProperty<ProxyTrafficLocal, QString> &proxyTrafficLocalTrafficKey();
} // namespace query_properties

template<>
struct EntityBinding<ProxyLocalState> {
    [[nodiscard]] static const EntityDefinition &definition();
    [[nodiscard]] static RecordValues write(const ProxyLocalState &object);
    [[nodiscard]] static ProxyLocalState read(const RecordValues &values);
    [[nodiscard]] static qint64 id(const ProxyLocalState &object) { return object.proxyId; }
    static void setId(ProxyLocalState &object, qint64 id) { object.proxyId = id; }
};

template<>
struct EntityBinding<ProxyTrafficCheckpointLocal> {
    [[nodiscard]] static const EntityDefinition &definition();
    [[nodiscard]] static RecordValues write(const ProxyTrafficCheckpointLocal &object);
    [[nodiscard]] static ProxyTrafficCheckpointLocal read(const RecordValues &values);
    [[nodiscard]] static qint64 id(const ProxyTrafficCheckpointLocal &object) { return object.id; }
    static void setId(ProxyTrafficCheckpointLocal &object, qint64 id) { object.id = id; }
};

template<>
struct EntityBinding<ProxyTrafficLocal> {
    [[nodiscard]] static const EntityDefinition &definition();
    [[nodiscard]] static RecordValues write(const ProxyTrafficLocal &object);
    [[nodiscard]] static ProxyTrafficLocal read(const RecordValues &values);
    [[nodiscard]] static qint64 id(const ProxyTrafficLocal &object) { return object.id; }
    static void setId(ProxyTrafficLocal &object, qint64 id) { object.id = id; }
};

template<>
struct EntityBinding<LocalProxyLocal> {
    [[nodiscard]] static const EntityDefinition &definition();
    [[nodiscard]] static RecordValues write(const LocalProxyLocal &object);
    [[nodiscard]] static LocalProxyLocal read(const RecordValues &values);
    [[nodiscard]] static qint64 id(const LocalProxyLocal &object) { return object.id; }
    static void setId(LocalProxyLocal &object, qint64 id) { object.id = id; }
};

// The model the store is opened with: the four entities in their fixed order, with their
// identifiers, types, flags and the one index.
[[nodiscard]] const ModelDefinition &getObjectBoxModel();

} // namespace tervane::data
