#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace tervane::data {

// The identifier pair of an entity, a property or an index: the small id and the 64-bit unique
// id. The pairs are part of the stored format, so a database written by one build opens with the
// next: tables and columns are named after the unique ids, never after the C++ names.
struct IdUid {
    int id = 0;
    std::uint64_t uid = 0;

    friend bool operator==(const IdUid &, const IdUid &) = default;
};

// Property type codes of the object-database model.
enum class PropertyType : int {
    longValue = 6,
    string = 9,
    date = 10,
};

// Property flag bits of the object-database model.
namespace property_flags {
inline constexpr int id = 1;
inline constexpr int unique = 32;
inline constexpr int idSelfAssignable = 128;
inline constexpr int indexHash = 2048;
} // namespace property_flags

struct PropertyDefinition {
    QString name;
    IdUid id;
    PropertyType type = PropertyType::longValue;
    int flags = 0;
    // Set for an indexed property.
    IdUid index;

    [[nodiscard]] bool isId() const { return (flags & property_flags::id) != 0; }
    [[nodiscard]] bool isSelfAssignable() const { return (flags & property_flags::idSelfAssignable) != 0; }
    [[nodiscard]] bool isUnique() const { return (flags & property_flags::unique) != 0; }
};

struct EntityDefinition {
    QString name;
    IdUid id;
    IdUid lastPropertyId;
    int flags = 0;
    // In the order the binding writes and reads them; exactly one is the id.
    QList<PropertyDefinition> properties;

    // The position of the id property in `properties`.
    [[nodiscard]] int idIndex() const;
    [[nodiscard]] const PropertyDefinition &idProperty() const { return properties.at(idIndex()); }
    // The position of the property with that name; throws std::out_of_range when there is none.
    [[nodiscard]] int indexOf(const QString &propertyName) const;
    // SQL names: "entity_<uid>", "property_<uid>", "index_<uid>".
    [[nodiscard]] QString tableName() const;
    [[nodiscard]] static QString columnName(const PropertyDefinition &property);
    [[nodiscard]] static QString indexName(const PropertyDefinition &property);
};

struct ModelDefinition {
    QList<EntityDefinition> entities;
    IdUid lastEntityId;
    IdUid lastIndexId;
    IdUid lastRelationId;
};

} // namespace tervane::data
