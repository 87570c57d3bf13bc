#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/country_model.h"
#include "domain/entities/tags_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/json/json.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace tervane::app {

// A span of dates chosen in a filter; both ends are local date-times.
struct DateRange {
    Q_GADGET
    Q_PROPERTY(QDateTime start MEMBER start)
    Q_PROPERTY(QDateTime end MEMBER end)
public:
    QDateTime start;
    QDateTime end;
    friend bool operator==(const DateRange &, const DateRange &) = default;
};

// The sixteen choices of the purchased-proxy filter and the query they become.
struct ProxyFilter {
    shared::StatusProxy status = shared::StatusProxy::active;
    QList<shared::IpVersion> versions;
    QList<shared::IpType> types;
    QList<domain::TagsModel> tags;
    QList<domain::AccessIpModel> accessIps;
    QStringList ips;
    QList<qint64> ids;
    QList<qint64> ports;
    QList<qint64> orders;
    QList<domain::CountryModel> countries;
    bool excludeTags = false;
    bool excludeAccessIps = false;
    bool excludeOrders = false;
    bool excludeCountries = false;
    std::optional<DateRange> createRange;
    std::optional<DateRange> endRange;

    // The query of GET "/proxies", keys in the order the server documents them. An exclude flag
    // travels only with its non-empty list; one IP version or type is sent, never both.
    [[nodiscard]] shared::Json toParams() const;
    friend bool operator==(const ProxyFilter &, const ProxyFilter &) = default;
};

// A date as the web API reads it: UTC, milliseconds, trailing "Z".
[[nodiscard]] QString apiDateTime(const QDateTime &value);

} // namespace tervane::app

Q_DECLARE_METATYPE(tervane::app::DateRange)
