/*
 * Finds properties by scanning the list in order, so the first match wins, and builds SQL names
 * from unique ids alone; a failed lookup throws instead of returning a position.
 */
#include "data/local_db/object_model.h"

#include <stdexcept>

namespace tervane::data {

int EntityDefinition::idIndex() const
{
    for (int i = 0; i < properties.size(); ++i) {
        if (properties.at(i).isId())
            return i;
    }
    throw std::logic_error("entity " + name.toStdString() + " has no id property");
}

int EntityDefinition::indexOf(const QString &propertyName) const
{
    for (int i = 0; i < properties.size(); ++i) {
        if (properties.at(i).name == propertyName)
            return i;
    }
    throw std::out_of_range("entity " + name.toStdString() + " has no property " + propertyName.toStdString());
}

QString EntityDefinition::tableName() const
{
    return QStringLiteral("entity_%1").arg(id.uid);
}

QString EntityDefinition::columnName(const PropertyDefinition &property)
{
    return QStringLiteral("property_%1").arg(property.id.uid);
}

QString EntityDefinition::indexName(const PropertyDefinition &property)
{
    // A property without an index keeps uid 0 and would give "index_0", so the name is meaningful
    // for indexed ones only.
    return QStringLiteral("index_%1").arg(property.index.uid);
}

} // namespace tervane::data
