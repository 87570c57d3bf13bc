#pragma once

#include "data/local_db/proxy_protocol_store.h"
#include "data/proxy/models/mt_proxy_data.h"
#include "data/proxy/models/proxy_data.h"
#include "data/proxy/models/public_ip_info_data.h"
#include "domain/entities/mt_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/public_ip_info_model.h"
#include "shared/json/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// Wire models and answers of the proxy API to entities.
namespace tervane::data {

// No proxy at all gives the empty proxy. Unknown address kinds and families fall back to
// dedicated and IPv4; the protocol choice starts as none (the device's choices come later).
class ProxyDataMapper {
public:
    [[nodiscard]] static domain::ProxyModel toModel(const std::optional<ProxyData> &data);
};

class MtProxyDataMapper {
public:
    [[nodiscard]] static domain::MtProxyModel toModel(const std::optional<MtProxyData> &data);
};

// Answer readers; each throws WireFormatError for an answer of the wrong shape.
// {"count": integer}
[[nodiscard]] qint64 proxyCountFromAnswer(const shared::Json &answer);
// [integer, ...]
[[nodiscard]] QList<qint64> proxyIdsFromAnswer(const shared::Json &answer);
// [text, ...]
[[nodiscard]] QList<QString> proxyIpsFromAnswer(const shared::Json &answer);
// {"<decimal id>": bytes, ...}
[[nodiscard]] QMap<qint64, qint64> todaysTrafficFromAnswer(const shared::Json &answer);

// Puts each stored choice on the first proxy of the page with its id. A label that matches no
// protocol exactly (case included) reads as HTTP.
void applyProtocolChoices(QList<domain::ProxyModel> &page, const QList<ProxyProtocolChoice> &choices);

// Accepts the answer only with an IPv4 or IPv6 address and a two-letter country code; the code
// comes out in lower case.
[[nodiscard]] std::optional<domain::PublicIpInfoModel> publicIpInfoFromData(const PublicIpInfoData &data);

} // namespace tervane::data
