#pragma once

// Helpers shared by the scheme parsers; not part of the package's interface.

#include "tessel_singbox_client/parser/share_codec.h"
#include "tessel_singbox_client/parser/tag_allocator.h"

namespace tessel::singbox::detail {

struct SchemeContext {
    TagAllocator &tags;
    ShareWarnings &warnings;
};

// {"type", "tag", "server", "server_port"}: how every outbound begins.
[[nodiscard]] inline Json startOutbound(const char *type, const QString &tag, const ShareUri &uri)
{
    Json outbound = objectWithCapacity(12);
    // A new object holds none of these keys yet: appended without a search.
    auto &members = outbound.get_ref<Json::object_t &>();
    members.emplace_back("type", type);
    members.emplace_back("tag", toUtf8String(tag));
    members.emplace_back("server", toUtf8String(uri.host));
    members.emplace_back("server_port", uri.port);
    return outbound;
}

// The value when given and not empty.
[[nodiscard]] inline std::optional<QString> nonEmpty(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? value : std::nullopt;
}

// The secret a link carries in its user part, else under the first of the query's keys given.
[[nodiscard]] inline std::optional<QString> userInfoOrQuery(const ShareUri &uri, Query::Keys keys)
{
    if (auto value = nonEmpty(uri.userInfo))
        return value;
    return uri.query.getAny(keys);
}

// The same secret where the link is of no use without it: `missing` says so.
[[nodiscard]] inline QString requiredUserInfoOrQuery(const ShareUri &uri, Query::Keys keys, const QString &missing)
{
    std::optional<QString> value = userInfoOrQuery(uri, keys);
    if (!value)
        throw ShareParseException(missing);
    return *std::move(value);
}

// The server-name hint: the given value, else the host unless it is an IP address.
[[nodiscard]] inline std::optional<QString> serverNameHint(const std::optional<QString> &given, const ShareUri &uri)
{
    if (given)
        return given;
    return uri.hostIsIp() ? std::nullopt : std::optional<QString>(uri.host);
}

[[nodiscard]] Json parseVless(const QString &link, SchemeContext &context);
[[nodiscard]] Json parseTrojan(const QString &link, SchemeContext &context);
[[nodiscard]] Json parseVmess(const QString &link, SchemeContext &context);
[[nodiscard]] Json parseShadowsocks(const QString &link, SchemeContext &context);

} // namespace tessel::singbox::detail
