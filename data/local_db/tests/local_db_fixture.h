#pragma once

#include "data/local_db/app_database.h"
#include "data/local_db/local_entities.h"
#include "data/local_db/object_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlite3.h>

#include <initializer_list>
#include <memory>

namespace tervane::data::testing {

// A store in a folder of its own, opened with the program's model.
class LocalDbTest : public ::testing::Test {
protected:
    [[nodiscard]] QString storeDirectory() const { return dir.filePath(QStringLiteral("objectbox")); }

    std::shared_ptr<ObjectStore> openStore() { return ObjectStore::open(storeDirectory(), getObjectBoxModel()); }

    // The store as the next start of the program would open it.
    void reopen()
    {
        database.reset();
        store.reset();
        store = openStore();
        database = std::make_shared<AppDatabase>(store);
    }

    // Raw SQL on the open file: inspects the stored format or plants a fault.
    void sql(const QString &statement)
    {
        char *error = nullptr;
        const int code = sqlite3_exec(store->handle(), statement.toUtf8().constData(), nullptr, nullptr, &error);
        ASSERT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite3_free(error);
    }

    // Every write to the entity's table fails from now on, as a full disk would make it.
    void failWritesTo(const EntityDefinition &entity) { failOperations(entity, {"INSERT", "UPDATE"}); }
    // Every removal from the entity's table fails from now on, as a busy or read-only file would make it.
    void failDeletesFrom(const EntityDefinition &entity) { failOperations(entity, {"DELETE"}); }

    void failOperations(const EntityDefinition &entity, std::initializer_list<const char *> operations)
    {
        for (const char *operation : operations) {
            sql(QStringLiteral(
                "CREATE TRIGGER fail_%1_%2 BEFORE %2 ON \"%1\" BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                    .arg(entity.tableName(), QLatin1String(operation)));
        }
    }

    QTemporaryDir dir;
    std::shared_ptr<ObjectStore> store = openStore();
    std::shared_ptr<AppDatabase> database = std::make_shared<AppDatabase>(store);
};

} // namespace tervane::data::testing
