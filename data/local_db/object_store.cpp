/*
 * Opens one SQLite file and brings its tables into line with a model of entities and properties
 * before handing out a shared store. Opening goes through the folder checks, the SQLite open and
 * the connection settings, then one write transaction that handles the entities one after another.
 * A bookkeeping table remembers by uid which id and type an entity or property was stored with,
 * and later openings are compared with it. The begin, commit and rollback steps serve the header's
 * runInTransaction, and all SQL runs on the one handle that the store owns.
 */
#include "data/local_db/object_store.h"

#include "data/local_db/local_database_exception.h"
#include "data/local_db/sqlite_statement.h"
#include "shared/l10n/localization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace tervane::data {

namespace {

// Another copy of the program may hold the file for a moment.
constexpr int busyTimeoutMs = 1000;

// Only strings become TEXT; every other property type is declared INTEGER, in step with SqlValue,
// which knows just NULL, integer and text.
QString sqlType(PropertyType type)
{
    return type == PropertyType::string ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

// The quotes let a name that is also an SQL keyword, such as order, serve as a table or column
// name. The name goes in unchanged, so it must not contain a double quote itself.
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// A string property whose column is name gives "name" TEXT. There is no NOT NULL and no default,
// so the same text also works for adding a column to a table that already has rows.
QString columnDeclaration(const PropertyDefinition &property)
{
    QString declaration = quoted(EntityDefinition::columnName(property)) + QLatin1Char(' ') + sqlType(property.type);
    if (property.isId()) {
        declaration += QStringLiteral(" PRIMARY KEY");
        // Ids the database assigns are never given out again, so a removed record's id (and the
        // secret key named after it) cannot come back for another record.
        if (!property.isSelfAssignable())
            declaration += QStringLiteral(" AUTOINCREMENT");
    }
    return declaration;
}

// Only the sentence around it is localised; the reason is passed through as it comes. Code 0 marks
// a failure found before SQLite was called.
LocalDatabaseException openFailure(const shared::AppLocalizations &l10n, const QString &directory, const QString &reason,
                                   int code = 0)
{
    const QString text = l10n.pick(QStringLiteral("Не удалось открыть локальную базу данных в «%1»: %2"),
                                   QStringLiteral("The local database in \"%1\" could not be opened: %2"));
    // Both values go into one arg call, so a folder name that contains %2 is not mistaken for the
    // second placeholder.
    return LocalDatabaseException(text.arg(QDir::toNativeSeparators(directory), reason), code);
}

} // namespace

std::shared_ptr<ObjectStore> ObjectStore::open(const QString &directory, ModelDefinition model,
                                               const shared::AppLocalizations &l10n)
{
    if (directory.isEmpty())
        throw openFailure(l10n, directory, QStringLiteral("no folder was given"));
    const QFileInfo folder(directory);
    if (folder.exists() && !folder.isDir())
        throw openFailure(l10n, directory, QStringLiteral("the path is not a folder"));
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // first and later starts take the same way.
    if (!QDir().mkpath(directory))
        throw openFailure(l10n, directory, QStringLiteral("the folder could not be created"));
    // The records name the user's own proxies: only the user may read them.
    QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString path = QDir(directory).filePath(fileName);
    sqlite3 *db = nullptr;
    const int code
        = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the detailed message
        // lives in it. It must therefore be read before the handle is closed.
        const QString reason
            = db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close(db);
        throw openFailure(l10n, directory, reason, code);
    }
    // Result codes now carry the detail, for example 2067 for a unique constraint where the plain
    // code is 19.
    sqlite3_extended_result_codes(db, 1);
    // Set before syncSchema, whose write transaction is the first step that may have to wait for
    // another process's lock.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The constructor is private, so make_shared cannot reach it. From here on the store owns the
    // handle, and an exception from syncSchema closes it through the destructor.
    std::shared_ptr<ObjectStore> store(new ObjectStore(directory, std::move(model), db));
    try {
        store->syncSchema();
    } catch (const LocalDatabaseException &error) {
        // Adds the folder and the localised sentence to the bare reason and keeps the SQLite code
        // for the caller.
        throw openFailure(l10n, directory, error.message(), error.sqliteCode());
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return store;
}

ObjectStore::ObjectStore(QString directory, ModelDefinition model, sqlite3 *db)
    : _directory(std::move(directory))
    , _model(std::move(model))
    , _db(db)
{
}

// sqlite3_close refuses to close while a prepared statement is unfinalised, so each
// SqliteStatement on this handle must be destroyed before the store.
ObjectStore::~ObjectStore()
{
    sqlite3_close(_db);
}

QString ObjectStore::filePath() const
{
    return QDir(_directory).filePath(fileName);
}

// Takes a single SQL statement, since preparing compiles only the first one in the text. The
// temporary is finalised at the end of the line, so it leaves no open statement behind.
void ObjectStore::execute(const QString &sql)
{
    SqliteStatement(_db, sql).run();
}

// IMMEDIATE takes the write lock at once, so waiting for another process happens here and not at
// the first write in the middle of fn. DEFERRED takes no lock until the first read.
void ObjectStore::begin(TxMode mode)
{
    execute(mode == TxMode::write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED"));
}

// When COMMIT fails, for example on a busy file, the exception reaches the catch block in
// runInTransaction, which then rolls back.
void ObjectStore::commit()
{
    execute(QStringLiteral("COMMIT"));
}

// Runs while another exception is on its way out, so the result of ROLLBACK is ignored and the
// first error is the one the caller sees.
void ObjectStore::rollback() noexcept
{
    // After some errors SQLite has rolled back already; then there is nothing left to undo.
    if (sqlite3_get_autocommit(_db) == 0)
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// SQLite's CREATE and ALTER TABLE take part in transactions: if the third entity is refused, the
// tables just created for the first two disappear again.
void ObjectStore::syncSchema()
{
    runInTransaction(TxMode::write, [this] {
        // What the file was written with: one row per entity and property, keyed by unique id.
        execute(QStringLiteral("CREATE TABLE IF NOT EXISTS objectbox_model ("
                               "kind TEXT NOT NULL, uid TEXT NOT NULL, id INTEGER NOT NULL, "
                               "entity_uid TEXT NOT NULL, name TEXT NOT NULL, type INTEGER NOT NULL, "
                               "flags INTEGER NOT NULL, PRIMARY KEY (kind, uid))"));
        for (const auto &entity : _model.entities)
            syncEntity(entity);
    });
}

// Must run inside syncSchema's transaction, because a mismatch may be found after columns were
// added. Columns that the model no longer names are left alone, since the loops go over the
// model's properties only.
void ObjectStore::syncEntity(const EntityDefinition &entity)
{
    const QString entityUid = QString::number(entity.id.uid);
    const auto storedRow = [this](const QString &kind, const QString &uid) {
        SqliteStatement select(
            _db, QStringLiteral("SELECT id, type FROM objectbox_model WHERE kind = ?1 AND uid = ?2"));
        select.bind(1, kind).bind(2, uid);
        // Kind and uid form the primary key, so one step finds the only possible row. An empty
        // result means the entity or property has not been recorded yet.
        return select.step() ? std::optional<std::pair<qint64, qint64>>({select.columnInt(0), select.columnInt(1)})
                             : std::nullopt;
    };
    // With id 3 stored and id 4 in the model for the same uid, opening stops here; a new entity
    // has no row and passes.
    if (const auto stored = storedRow(QStringLiteral("entity"), entityUid); stored && stored->first != entity.id.id) {
        throw LocalDatabaseException(QStringLiteral("entity %1 is stored with id %2, not %3")
                                         .arg(entity.name)
                                         .arg(stored->first)
                                         .arg(entity.id.id));
    }

    SqliteStatement tableExists(_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"));
    tableExists.bind(1, entity.tableName());
    if (!tableExists.step()) {
        QStringList columns;
        for (const auto &property : entity.properties)
            columns.append(columnDeclaration(property));
        execute(
            QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(entity.tableName()), columns.join(QStringLiteral(", "))));
    } else {
        // The names are collected to the end first, so that no ALTER TABLE runs while the column
        // list is still being read.
        QSet<QString> existing;
        SqliteStatement info(_db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
        info.bind(1, entity.tableName());
        while (info.step())
            existing.insert(std::get<QString>(info.column(0)));
        for (const auto &property : entity.properties) {
            if (existing.contains(EntityDefinition::columnName(property)))
                continue;
            // SQLite cannot add a primary key column to an existing table, so a missing id column
            // cannot be repaired here.
            if (property.isId())
                throw LocalDatabaseException(QStringLiteral("entity %1 has lost its id column").arg(entity.name));
            // Rows already in the table read NULL in the new column.
            execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(quoted(entity.tableName()), columnDeclaration(property)));
        }
    }

    for (const auto &property : entity.properties) {
        const QString propertyUid = QString::number(property.id.uid);
        if (const auto stored = storedRow(QStringLiteral("property"), propertyUid)) {
            if (stored->first != property.id.id || stored->second != static_cast<qint64>(property.type)) {
                throw LocalDatabaseException(
                    QStringLiteral("property %1.%2 is stored with another id or type").arg(entity.name, property.name));
            }
        }
        // A uid of 0 means that the property has no index. SQLite refuses a unique index over
        // equal stored values, which fails the whole opening; NULLs count as different, so a
        // column just added to a filled table passes.
        if (property.index.uid != 0) {
            execute(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                        .arg(property.isUnique() ? QStringLiteral("UNIQUE ") : QString(),
                            quoted(EntityDefinition::indexName(property)), quoted(entity.tableName()),
                            quoted(EntityDefinition::columnName(property))));
        }
    }

    // Names may change between builds; identifiers may not.
    const QString upsert
        = QStringLiteral("INSERT INTO objectbox_model (kind, uid, id, entity_uid, name, type, flags) VALUES (?1, ?2, "
                         "?3, ?4, ?5, ?6, ?7) "
                         "ON CONFLICT (kind, uid) DO UPDATE SET name = excluded.name, flags = excluded.flags");
    // On a conflict the stored id and type stay as first written, which is why they are compared
    // above. An entity's row carries its own uid as entity_uid and 0 as type.
    SqliteStatement(_db, upsert)
        .bind(1, QStringLiteral("entity"))
        .bind(2, entityUid)
        .bind(3, qint64(entity.id.id))
        .bind(4, entityUid)
        .bind(5, entity.name)
        .bind(6, qint64(0))
        .bind(7, qint64(entity.flags))
        .run();
    for (const auto &property : entity.properties) {
        SqliteStatement(_db, upsert)
            .bind(1, QStringLiteral("property"))
            .bind(2, QString::number(property.id.uid))
            .bind(3, qint64(property.id.id))
            .bind(4, entityUid)
            .bind(5, property.name)
            .bind(6, static_cast<qint64>(property.type))
            .bind(7, qint64(property.flags))
            .run();
    }
}

} // namespace tervane::data
