// The option objects the parsers build: compaction, the depth guard and values as text.
#include "tessel_singbox_client/parser/share_codec.h"

#include <algorithm>

namespace tessel::singbox {

namespace {
// An object answers false here even when empty, as its fate depends on what is left after its own
// compaction; callers test that apart. An array is dropped only when it has no elements, so [0,
// ""] stays as it is.
bool dropsOnCompaction(const Json &value)
{
    return value.is_null() || (value.is_boolean() && !value.get<bool>())
           || (value.is_string() && value.get_ref<const std::string &>().empty()) || (value.is_number() && value == 0)
           || (value.is_array() && value.empty());
}

// Whether compaction changes the object at all; most finished option objects are already compact.
bool isCompact(const Json &object)
{
    for (const auto &entry : object.get_ref<const Json::object_t &>()) {
        // {"a":{"b":0}} fails through the nested call, so one droppable value at any object depth
        // makes the whole object not compact.
        if (dropsOnCompaction(entry.second) || (entry.second.is_object() && (entry.second.empty() || !isCompact(entry.second))))
            return false;
    }
    return true;
}
} // namespace

void putCompacted(Json &object, const char *key, Json value)
{
    if (value.is_object()) {
        value = compact(std::move(value));
        if (value.empty())
            return;
    } else if (dropsOnCompaction(value)) {
        return;
    }
    // A dropped value returns before this line, so an earlier value under the same key stays.
    object[key] = std::move(value);
}

Json compact(Json object)
{
    if (!object.is_object())
        return Json::object();
    if (isCompact(object))
        return object;
    // The result can't have more keys than the object, so this one reservation is enough.
    Json result = objectWithCapacity(object.size());
    for (auto &[key, value] : object.items()) {
        if (dropsOnCompaction(value))
            continue;
        if (value.is_object()) {
            // {"a":{"b":""}} compacts to {} under "a", and then "a" goes too. The values can be
            // moved out because `object` is this call's own copy.
            Json nested = compact(std::move(value));
            if (!nested.empty())
                result[key] = std::move(nested);
            continue;
        }
        result[key] = std::move(value);
    }
    return result;
}

namespace {
bool nestsDeeperThan(const Json &value, int levels)
{
    if (!value.is_structured())
        return false;
    // The outermost container arrives with the full count and each level takes one off: with 100,
    // a hundred nested containers pass and the next one inside is too deep. This also bounds the
    // recursion.
    if (levels == 0)
        return true;
    return std::any_of(value.begin(), value.end(),
                       [levels](const Json &child) { return nestsDeeperThan(child, levels - 1); });
}
} // namespace

bool nestsTooDeeply(const Json &value)
{
    // A complete core configuration is under ten levels deep.
    constexpr int kDeepestShareJson = 100;
    return nestsDeeperThan(value, kDeepestShareJson);
}

QString jsonText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    default:
        // Fractions, arrays and objects are dumped on one line; malformed UTF-8 is replaced, where
        // the default handler would throw.
        return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

} // namespace tessel::singbox
