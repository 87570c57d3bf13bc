#pragma once

#include "domain/entities/entity_text.h"

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// An entity lists its fields once, in fields(); its log form and its hash are both read from that
// list, so a field added to the entity cannot be left out of one of them.
namespace tervane::domain {

// One field of an entity: its name in the log form and a view of its value. A masked field is
// hashed like any other but never written to the log.
template<typename T>
struct EntityField {
    const char *name;
    const T &value;
    bool masked = false;
};

template<typename T>
[[nodiscard]] EntityField<T> field(const char *name, const T &value)
{
    return {name, value};
}

[[nodiscard]] inline EntityField<QString> masked(const char *name, const QString &value)
{
    return {name, value, true};
}

// The log form of an entity: "Name(field: value, field: ***)". A field is anything with a name,
// a value and a masked flag (EntityField, or a wire model's field that also has a wire key).
template<typename... Field>
[[nodiscard]] QString entityText(const char *className, const std::tuple<Field...> &fields)
{
    EntityText text(className);
    const auto add = [&text](const auto &field) {
        using V = std::remove_cvref_t<decltype(field.value)>;
        if constexpr (std::is_same_v<V, QString>) {
            if (field.masked) {
                text.secret(field.name, field.value);
                return;
            }
        } else if constexpr (std::is_same_v<V, std::optional<QString>>) {
            if (field.masked) {
                text.secret(field.name, field.value.value_or(QString()));
                return;
            }
        }
        text.field(field.name, field.value);
    };
    std::apply([&add](const auto &...each) { (add(each), ...); }, fields);
    return text.str();
}

// Folds one field into an entity's hash, as qHashMulti does; enumerations hash as their number
// and an absent optional differs from any present value.
template<typename T>
[[nodiscard]] size_t hashEntityField(size_t seed, const T &value)
{
    if constexpr (std::is_enum_v<T>)
        return qHashMulti(seed, std::to_underlying(value));
    else
        return qHashMulti(seed, value);
}

template<typename T>
[[nodiscard]] size_t hashEntityField(size_t seed, const std::optional<T> &value)
{
    seed = qHashMulti(seed, value.has_value());
    return value ? hashEntityField(seed, *value) : seed;
}

// The hash of an entity from its fields(), consistent with its defaulted operator==. An entity
// names it in a hidden friend qHash, which Qt's containers and qHashMulti find.
template<typename E>
[[nodiscard]] size_t entityHash(const E &entity, size_t seed)
{
    std::apply([&seed](const auto &...each) { ((seed = hashEntityField(seed, each.value)), ...); }, entity.fields());
    return seed;
}

} // namespace tervane::domain
