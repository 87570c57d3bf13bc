/*
 * Turns wire models into domain entities and raw JSON answers into typed values. Model mapping is
 * lenient: a missing field becomes zero, false, empty text or a fallback enum value. The answer
 * readers are strict: one bad element throws and the whole answer is refused. Protocol choices are
 * laid over a page after mapping, since the wire data doesn't carry them. The public IP check
 * reports an unusable answer as an empty optional and leaves the error to its caller.
 */
#include "data/proxy/proxy_mappers.h"

#include "data/network/wire_json.h"
#include "data/settings/settings_mappers.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <limits>

namespace tervane::data {

namespace {
// Translates a wire code through lookup, which reports an unknown code as an empty optional; a
// missing, out-of-range or unknown code all end in fallback.
template<typename Enum, typename Lookup>
Enum enumFromCode(const std::optional<qint64> &code, Lookup lookup, Enum fallback)
{
    // The range is checked before narrowing because lookup takes an int. Without it 4294967297
    // would typically be cut down to 1 and pass for whatever code 1 means.
    if (!code || *code < std::numeric_limits<int>::min() || *code > std::numeric_limits<int>::max())
        return fallback;
    return lookup(static_cast<int>(*code)).value_or(fallback);
}

// Maps in order. An absent list and an empty one both give an empty list, so the entity can't tell
// them apart.
template<typename To, typename From, typename Mapper>
QList<To> mapList(const std::optional<QList<From>> &items, Mapper map)
{
    QList<To> mapped;
    if (!items)
        return mapped;
    mapped.reserve(items->size());
    for (const auto &item : *items)
        mapped.append(map(item));
    return mapped;
}
} // namespace

domain::ProxyModel ProxyDataMapper::toModel(const std::optional<ProxyData> &data)
{
    if (!data)
        return domain::ProxyModel{};
    // Designated initializers must follow the declaration order of ProxyModel's members, so a new
    // field has to be inserted at its matching place.
    return domain::ProxyModel{
        .id = data->id.value_or(0),
        .ip = data->ip.value_or(QString()),
        .internalIp = data->internalIp.value_or(QString()),
        .countryId = data->countryId.value_or(QString()),
        .ipType = enumFromCode(data->ipType, shared::ipTypeFromInt, shared::IpType::dedicated),
        .ipVersion = enumFromCode(data->ipVersion, shared::ipVersionFromInt, shared::IpVersion::four),
        .portHttp = data->portHttp.value_or(0),
        .portSocks5 = data->portSocks5.value_or(0),
        .username = data->username.value_or(QString()),
        .password = data->password.value_or(QString()),
        .vlessEnabled = data->vlessEnabled.value_or(false),
        .shadowsocksEnabled = data->shadowsocksEnabled.value_or(false),
        .orderId = data->orderId.value_or(0),
        .city = data->city.value_or(QString()),
        .autoRenewal = data->autoRenewal.value_or(0),
        .dateStart = data->dateStart.value_or(QString()),
        .dateEnd = data->dateEnd.value_or(QString()),
        .suspendedTill = data->suspendedTill.value_or(QString()),
        .tags = mapList<domain::TagsModel>(data->tags, &TagsDataMapper::toModel),
        .accessIps = mapList<domain::AccessIpModel>(data->accessIps, &AccessIpDataMapper::toModel),
        .typeProtocol = shared::TypeProxyEnum::none,
        .comment = data->comment.value_or(QString()),
    };
}

domain::MtProxyModel MtProxyDataMapper::toModel(const std::optional<MtProxyData> &data)
{
    if (!data)
        return domain::MtProxyModel{};
    // A missing id or port reads as 0, and dates stay text as received; nothing is parsed here.
    return domain::MtProxyModel{
        .id = data->id.value_or(0),
        .ip = data->ip.value_or(QString()),
        .port = data->port.value_or(0),
        .secret = data->secret.value_or(QString()),
        .url = data->url.value_or(QString()),
        .countryId = data->countryId.value_or(QString()),
        .orderId = data->orderId.value_or(0),
        .autoRenewal = data->autoRenewal.value_or(0),
        .startDate = data->startDate.value_or(QString()),
        .endDate = data->endDate.value_or(QString()),
        .suspendedTill = data->suspendedTill.value_or(QString()),
        .comment = data->comment.value_or(QString()),
        .tags = mapList<domain::TagsModel>(data->tags, &TagsDataMapper::toModel),
    };
}

qint64 proxyCountFromAnswer(const shared::Json &answer)
{
    // Checked before the lookup so that the error names the type received and doesn't claim that
    // "count" is missing.
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected {\"count\": integer}, got ") + answer.type_name());
    const auto it = answer.find("count");
    if (it == answer.end())
        throw WireFormatError("The answer has no \"count\"");
    // A "count" that is present but null gets this far and is left to wholeNumber to judge.
    const auto count = wholeNumber(*it);
    if (!count)
        throw WireFormatError("\"count\" is not an integer");
    return *count;
}

// Keeps the order and any duplicates of the answer; an empty array is a valid, empty result.
QList<qint64> proxyIdsFromAnswer(const shared::Json &answer)
{
    if (!answer.is_array())
        throw WireFormatError(std::string("Expected a list of ids, got ") + answer.type_name());
    QList<qint64> ids;
    ids.reserve(static_cast<qsizetype>(answer.size()));
    for (const auto &element : answer) {
        // An element without a usable number discards the ids read so far, so callers never get a
        // partial list.
        const auto id = integerPart(element);
        if (!id)
            throw WireFormatError(std::string("A proxy id is ") + element.type_name() + ", not a number");
        ids.append(*id);
    }
    return ids;
}

QList<QString> proxyIpsFromAnswer(const shared::Json &answer)
{
    if (!answer.is_array())
        throw WireFormatError(std::string("Expected a list of addresses, got ") + answer.type_name());
    QList<QString> ips;
    ips.reserve(static_cast<qsizetype>(answer.size()));
    for (const auto &element : answer) {
        // Only the JSON type is checked, not whether the text is an address.
        if (!element.is_string())
            throw WireFormatError(std::string("An address is ") + element.type_name() + ", not text");
        ips.append(shared::toQString(element));
    }
    return ips;
}

QMap<qint64, qint64> todaysTrafficFromAnswer(const shared::Json &answer)
{
    // Anchored to the whole key because toLongLong alone is more tolerant: it would also take " 5"
    // or "+5". It is static so the pattern is compiled once.
    static const QRegularExpression decimal(QStringLiteral(R"(\A-?[0-9]+\z)"));
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected an object of proxy ids, got ") + answer.type_name());
    QMap<qint64, qint64> traffic;
    for (const auto &[key, value] : answer.items()) {
        const QString keyText = QString::fromStdString(key);
        // Starts false so that both failures meet in one check: a key that misses the pattern
        // never reaches toLongLong, and one like "9223372036854775808" matches but overflows
        // qint64.
        bool ok = false;
        const qint64 proxyId = decimal.match(keyText).hasMatch() ? keyText.toLongLong(&ok) : 0;
        // The key comes from the answer and can be of any length, so at most 32 characters of it
        // go into the message.
        if (!ok)
            throw WireFormatError("The traffic key \"" + keyText.left(32).toStdString() + "\" is not a decimal id");
        const auto bytes = integerPart(value);
        if (!bytes)
            throw WireFormatError("The traffic of proxy " + std::to_string(proxyId) + " is not a number");
        // Distinct keys can name the same id, such as "7" and "07"; insert replaces, so the one
        // visited later wins.
        traffic.insert(proxyId, *bytes);
    }
    return traffic;
}

void applyProtocolChoices(QList<domain::ProxyModel> &page, const QList<ProxyProtocolChoice> &choices)
{
    // Choices for proxies that aren't on this page have no effect, and proxies without a choice
    // keep their protocol. If two choices name the same id, the later one overwrites the earlier.
    for (const auto &choice : choices) {
        for (auto &proxy : page) {
            if (proxy.id == choice.proxyId) {
                proxy.typeProtocol = shared::typeProxyFromLabel(choice.type).value_or(shared::TypeProxyEnum::http);
                break;
            }
        }
    }
}

std::optional<domain::PublicIpInfoModel> publicIpInfoFromData(const PublicIpInfoData &data)
{
    static const QRegularExpression twoLetters(QStringLiteral(R"(\A[A-Za-z]{2}\z)"));
    QHostAddress address;
    // This is also where the empty value from an empty lookup answer is turned down. The pattern
    // covers the whole code, so "DEU" or "D1" fails.
    if (!address.setAddress(data.ip) || !twoLetters.match(data.countryCode).hasMatch())
        return std::nullopt;
    const auto protocol = address.protocol();
    if (protocol != QAbstractSocket::IPv4Protocol && protocol != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    // The address keeps the text it arrived in, not a normalised form; only the code changes, from
    // "DE" to "de".
    return domain::PublicIpInfoModel{.ip = data.ip, .countryCode = data.countryCode.toLower()};
}

} // namespace tervane::data
