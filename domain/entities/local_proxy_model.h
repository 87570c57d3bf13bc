/*
 * Holds a proxy entered by the user as a plain value that can be copied, compared, hashed, logged
 * and read through Qt's meta-object system. toString() and qHash() both walk the list from
 * fields(), while operator== compares the members directly.
 */
#pragma once

#include "domain/entities/entity_fields.h"
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tervane::domain {

// A proxy the user entered on this device. Its password lives in the encrypted preferences under
// secretId, never in this value.
struct LocalProxyModel {
    // Q_GADGET leaves the access level private, so the public: below is needed even in a struct.
    Q_GADGET
    Q_PROPERTY(qint64 localId MEMBER localId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString host MEMBER host)
    Q_PROPERTY(qint64 port MEMBER port)
    Q_PROPERTY(shared::TypeProxyEnum protocol MEMBER protocol)
    Q_PROPERTY(LocalProxyAuthenticationMethod authenticationMethod MEMBER authenticationMethod)
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString secretId MEMBER secretId)
    Q_PROPERTY(QString publicIp MEMBER publicIp)
    Q_PROPERTY(QString countryCode MEMBER countryCode)
    Q_PROPERTY(QString createdAt MEMBER createdAt)
    Q_PROPERTY(QString updatedAt MEMBER updatedAt)
public:
    // A default-built value has id 0 and port 0; nothing in this type checks either of them.
    qint64 localId = 0;
    QString name;
    QString host;
    qint64 port = 0;
    shared::TypeProxyEnum protocol = shared::TypeProxyEnum::http;
    LocalProxyAuthenticationMethod authenticationMethod = LocalProxyAuthenticationMethod::credentials;
    QString username;
    // This is the key for looking up the password, so a copy of this value carries the reference
    // and not the password.
    QString secretId;
    QString publicIp;
    QString countryCode;
    QString createdAt;
    QString updatedAt;

    // The fields in log and hash order; secrets are masked in the log form.
    [[nodiscard]] auto fields() const
    {
        // The entries hold references to this object's members, so the tuple must not outlive the
        // object. A member left out here would still count in operator== but be absent from the
        // log and the hash.
        return std::tuple(field("localId", localId), field("name", name), field("host", host), field("port", port),
                          field("protocol", protocol), field("authenticationMethod", authenticationMethod),
                          field("username", username), field("secretId", secretId), field("publicIp", publicIp),
                          field("countryCode", countryCode), field("createdAt", createdAt),
                          field("updatedAt", updatedAt));
    }
    [[nodiscard]] QString toString() const { return entityText("LocalProxyModel", fields()); }
    friend bool operator==(const LocalProxyModel &, const LocalProxyModel &) = default;
    friend size_t qHash(const LocalProxyModel &value, size_t seed = 0) { return entityHash(value, seed); }
};

} // namespace tervane::domain
