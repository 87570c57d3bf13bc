/*
 * Turns the operations of a box into SQL for one entity's table, building the text from the
 * entity's definition and running it on the store's connection. Rows travel as lists of values
 * whose positions match the definition's properties, both when they are bound and when they are
 * read. Table and column names go into the SQL text, while record values, ids and condition values
 * are bound as parameters. Operations that take several statements run them in one transaction of
 * the store.
 */
#include "data/local_db/box.h"

#include "data/local_db/object_store.h"

#include <sqlite3.h>

namespace tervane::data {

namespace {

// The name is wrapped as it stands, so it must not contain a double quote itself. Names here come
// from entity definitions.
QString quotedIdentifier(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

} // namespace

// Keeps references to both arguments, so the store and the definition must outlive this object and
// its copies, such as the one inside a Query.
BoxCore::BoxCore(ObjectStore &store, const EntityDefinition &entity)
    : _store(store)
    , _entity(entity)
{
}

// Lists the columns in property order, which collect relies on when it takes result column i as
// the value of property i.
QString BoxCore::selectColumns() const
{
    QStringList columns;
    for (const auto &property : _entity.properties)
        columns.append(quotedIdentifier(EntityDefinition::columnName(property)));
    return columns.join(QStringLiteral(", "));
}

// Steps the statement to its end, so parameters must be bound before the call. No match gives an
// empty list.
std::vector<RecordValues> BoxCore::collect(SqliteStatement &statement) const
{
    std::vector<RecordValues> rows;
    while (statement.step()) {
        RecordValues values;
        values.reserve(_entity.properties.size());
        for (int i = 0; i < _entity.properties.size(); ++i)
            values.push_back(statement.column(i));
        rows.push_back(std::move(values));
    }
    return rows;
}

// Builds one INSERT and, for a record with an id, adds an upsert clause. For a table t with id a
// and value b, the text is INSERT INTO "t" ("a", "b") VALUES (?1, ?2) ON CONFLICT ("a") DO UPDATE
// SET "b" = excluded."b".
qint64 BoxCore::put(const RecordValues &values)
{
    if (values.size() != static_cast<size_t>(_entity.properties.size()))
        throw std::logic_error("a record of " + _entity.name.toStdString() + " has the wrong number of values");
    const int idIndex = _entity.idIndex();
    const SqlValue &idValue = values.at(static_cast<size_t>(idIndex));
    const bool isNew = std::holds_alternative<std::monostate>(idValue)
        || (std::holds_alternative<qint64>(idValue) && std::get<qint64>(idValue) == 0);

    QStringList columns;
    QStringList parameters;
    QStringList updates;
    for (int i = 0; i < _entity.properties.size(); ++i) {
        const QString column = quotedIdentifier(EntityDefinition::columnName(_entity.properties.at(i)));
        columns.append(column);
        parameters.append(QStringLiteral("?%1").arg(i + 1));
        if (i != idIndex)
            updates.append(QStringLiteral("%1 = excluded.%1").arg(column));
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedIdentifier(_entity.tableName()), columns.join(QStringLiteral(", ")),
                          parameters.join(QStringLiteral(", ")));
    // An update replaces the record's values in place; a unique value held by another record
    // still fails rather than removing that record.
    if (!isNew) {
        // DO UPDATE needs at least one assignment, so an entity with nothing but an id sets the id
        // to itself.
        sql += QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                   .arg(columns.at(idIndex),
                       updates.isEmpty() ? columns.at(idIndex) + QStringLiteral(" = excluded.") + columns.at(idIndex)
                                         : updates.join(QStringLiteral(", ")));
    }
    return _store.runInTransaction(ObjectStore::TxMode::write, [&] {
        SqliteStatement insert(_store.handle(), sql);
        // SQLite parameters count from 1, the properties from 0. A new record binds NULL as its
        // id, because a 0 would be stored as the id instead of letting the database choose one.
        for (int i = 0; i < _entity.properties.size(); ++i)
            insert.bind(i + 1, i == idIndex && isNew ? SqlValue() : values.at(static_cast<size_t>(i)));
        insert.run();
        // The given id is returned directly, since last_insert_rowid does not change when the
        // upsert ends as an update.
        if (!isNew)
            return std::get<qint64>(idValue);
        SqliteStatement lastId(_store.handle(), QStringLiteral("SELECT last_insert_rowid()"));
        lastId.step();
        return lastId.columnInt(0);
    });
}

std::optional<RecordValues> BoxCore::get(qint64 id)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                            .arg(selectColumns(), quotedIdentifier(_entity.tableName()),
                                quotedIdentifier(EntityDefinition::columnName(_entity.idProperty())));
    SqliteStatement select(_store.handle(), sql);
    select.bind(1, id);
    auto rows = collect(select);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

std::vector<RecordValues> BoxCore::getAll()
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(selectColumns(), quotedIdentifier(_entity.tableName()),
                                quotedIdentifier(EntityDefinition::columnName(_entity.idProperty())));
    return _store.runInTransaction(ObjectStore::TxMode::read, [&] {
        SqliteStatement select(_store.handle(), sql);
        return collect(select);
    });
}

// The property is looked up by its name in the definition, not by its column name. Ordering by id
// makes a limit of 1 return the match with the lowest id. A NULL condition value matches nothing,
// as = is not true for NULL in SQL.
std::vector<RecordValues> BoxCore::find(const PropertyCondition &condition, std::optional<int> limit)
{
    const auto &property = _entity.properties.at(_entity.indexOf(condition.property));
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY %4")
                      .arg(selectColumns(), quotedIdentifier(_entity.tableName()), quotedIdentifier(EntityDefinition::columnName(property)),
                          quotedIdentifier(EntityDefinition::columnName(_entity.idProperty())));
    if (limit)
        sql += QStringLiteral(" LIMIT %1").arg(*limit);
    SqliteStatement select(_store.handle(), sql);
    select.bind(1, condition.value);
    return collect(select);
}

bool BoxCore::remove(qint64 id)
{
    const QString sql
        = QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
              .arg(quotedIdentifier(_entity.tableName()), quotedIdentifier(EntityDefinition::columnName(_entity.idProperty())));
    SqliteStatement statement(_store.handle(), sql);
    statement.bind(1, id).run();
    // SQLite reports the count of the connection's latest change, so it must be read before
    // another statement writes.
    return sqlite3_changes64(_store.handle()) > 0;
}

qint64 BoxCore::reserveId()
{
    if (_entity.idProperty().isSelfAssignable())
        throw std::logic_error(_entity.name.toStdString() + " has no ids that the database assigns");
    // The table's AUTOINCREMENT counter is the database's own record of ids given out: moving it
    // on takes the id for good, so a later insert never reuses it.
    const QString table = _entity.tableName();
    const QString id = quotedIdentifier(EntityDefinition::columnName(_entity.idProperty()));
    return _store.runInTransaction(ObjectStore::TxMode::write, [&] {
        // SQLite adds a table's row to sqlite_sequence at its first insert. Without this seed, the
        // update below would find no row in a table that has had no insert yet.
        SqliteStatement(_store.handle(),
                        QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, 0 WHERE NOT "
                                       "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"))
            .bind(1, table)
            .run();
        // Takes the larger of the counter and the highest stored id, plus 1. A counter of 5 with a
        // highest id of 7 gives 8; a fresh, empty table gives 1.
        SqliteStatement(
            _store.handle(),
            QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, (SELECT IFNULL(MAX(%1), 0) FROM %2)) + 1 "
                           "WHERE name = ?1")
                .arg(id, quotedIdentifier(table)))
            .bind(1, table)
            .run();
        SqliteStatement select(_store.handle(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
        select.bind(1, table);
        select.step();
        return select.columnInt(0);
    });
}

// Leaves sqlite_sequence as it is, so ids that the database assigns carry on after the removed
// ones instead of starting again at 1.
qint64 BoxCore::removeAll()
{
    SqliteStatement statement(_store.handle(), QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(_entity.tableName())));
    statement.run();
    return sqlite3_changes64(_store.handle());
}

qint64 BoxCore::count()
{
    SqliteStatement statement(
        _store.handle(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedIdentifier(_entity.tableName())));
    // COUNT returns one row even for an empty table, so the result of the step needs no check.
    statement.step();
    return statement.columnInt(0);
}

} // namespace tervane::data
