#pragma once

#include "data/local_db/object_model.h"
#include "data/local_db/sqlite_statement.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace tervane::data {

class ObjectStore;

// The values of one record, one per property in the entity's order; NULL for a missing value.
using RecordValues = std::vector<SqlValue>;

// Binds an entity class to its definition. Each entity specialises it with:
//   static const EntityDefinition &definition();
//   static RecordValues write(const T &object);      // every property, in definition order
//   static T read(const RecordValues &values);       // missing values give their defaults
//   static qint64 id(const T &object);
//   static void setId(T &object, qint64 id);
template<typename T>
struct EntityBinding;

// A condition on one property of an entity: equality, case-sensitive for texts.
struct PropertyCondition {
    QString property;
    SqlValue value;
};

// A property that queries can name, typed by its entity and value.
template<typename Entity, typename Value>
class QueryProperty {
public:
    explicit QueryProperty(QString name)
        : _name(std::move(name))
    {
    }
    [[nodiscard]] PropertyCondition equals(Value value) const { return {_name, SqlValue(std::move(value))}; }

private:
    QString _name;
};

// The untyped work of a box: SQL over one entity's table.
class BoxCore {
public:
    BoxCore(ObjectStore &store, const EntityDefinition &entity);

    // Inserts when the id value is 0 or NULL (the database assigns the id), else inserts or
    // replaces the record with that id. Returns the record's id.
    qint64 put(const RecordValues &values);
    [[nodiscard]] std::optional<RecordValues> get(qint64 id);
    // Ordered by id.
    [[nodiscard]] std::vector<RecordValues> getAll();
    [[nodiscard]] std::vector<RecordValues> find(const PropertyCondition &condition, std::optional<int> limit = {});
    bool remove(qint64 id);
    qint64 removeAll();
    [[nodiscard]] qint64 count();
    // An id the database would assign next, taken now so that no later record gets it; for an
    // entity whose ids the database assigns. A record is then put under it.
    [[nodiscard]] qint64 reserveId();

private:
    [[nodiscard]] QString selectColumns() const;
    [[nodiscard]] std::vector<RecordValues> collect(SqliteStatement &statement) const;

    ObjectStore &_store;
    const EntityDefinition &_entity;
};

template<typename T>
class Query {
public:
    Query(BoxCore core, PropertyCondition condition)
        : _core(std::move(core))
        , _condition(std::move(condition))
    {
    }

    [[nodiscard]] QList<T> find()
    {
        QList<T> objects;
        for (const auto &values : _core.find(_condition))
            objects.append(EntityBinding<T>::read(values));
        return objects;
    }

    [[nodiscard]] std::optional<T> findFirst()
    {
        const auto rows = _core.find(_condition, 1);
        if (rows.empty())
            return std::nullopt;
        return EntityBinding<T>::read(rows.front());
    }

private:
    BoxCore _core;
    PropertyCondition _condition;
};

// The records of one entity. Calls outside a transaction each run in their own.
template<typename T>
class Box {
public:
    explicit Box(ObjectStore &store)
        : _core(store, EntityBinding<T>::definition())
    {
    }

    // A new object (id 0) gets the id the database assigned written back into it.
    qint64 put(T &object)
    {
        const qint64 id = _core.put(EntityBinding<T>::write(object));
        EntityBinding<T>::setId(object, id);
        return id;
    }

    [[nodiscard]] std::optional<T> get(qint64 id)
    {
        const auto values = _core.get(id);
        if (!values)
            return std::nullopt;
        return EntityBinding<T>::read(*values);
    }

    [[nodiscard]] QList<T> getAll()
    {
        QList<T> objects;
        for (const auto &values : _core.getAll())
            objects.append(EntityBinding<T>::read(values));
        return objects;
    }

    bool remove(qint64 id) { return _core.remove(id); }
    qint64 removeAll() { return _core.removeAll(); }
    [[nodiscard]] qint64 count() { return _core.count(); }
    [[nodiscard]] qint64 reserveId() { return _core.reserveId(); }
    [[nodiscard]] Query<T> query(PropertyCondition condition) { return Query<T>(_core, std::move(condition)); }

private:
    BoxCore _core;
};

} // namespace tervane::data
