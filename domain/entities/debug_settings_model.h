#pragma once

#include "shared/enums/shared_enums.h"

#include <QList>
#include <QMetaType>
#include <QString>


namespace tervane::domain {

// The developer settings, in their stored order.
struct DebugSettingsModel {
    Q_GADGET
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)
    Q_PROPERTY(bool useMockEndpoint MEMBER useMockEndpoint)
    Q_PROPERTY(QString mockIp MEMBER mockIp)
    Q_PROPERTY(qint64 mockPortHttp MEMBER mockPortHttp)
    Q_PROPERTY(qint64 mockPortSocks5 MEMBER mockPortSocks5)
    Q_PROPERTY(QString mockUsername MEMBER mockUsername)
    Q_PROPERTY(QString mockPassword MEMBER mockPassword)
public:
    bool isEnabled = false;
    bool useMockEndpoint = false;
    QString mockIp;
    qint64 mockPortHttp = 0;
    qint64 mockPortSocks5 = 0;
    QString mockUsername;
    QString mockPassword;

    // The log form; secrets are masked.
    [[nodiscard]] QString toString() const;
    friend bool operator==(const DebugSettingsModel &, const DebugSettingsModel &) = default;
};

[[nodiscard]] size_t qHash(const DebugSettingsModel &value, size_t seed = 0);

} // namespace tervane::domain
