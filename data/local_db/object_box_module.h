#pragma once

#include "data/local_db/object_store.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tervane::data {

// Opens an object store in `directory` with the program's model (getObjectBoxModel).
[[nodiscard]] QCoro::Task<std::shared_ptr<ObjectStore>> openStore(QString directory);

// The container's provider of the one store of the process.
class ObjectBoxModule {
public:
    // "objectbox" under the platform's application-support folder; every start uses the same.
    [[nodiscard]] static QString storeDirectory();
    // Opens the store there. A failure (no support folder, a file that is not a database, no
    // permission) throws LocalDatabaseException and so stops start-up with that text.
    [[nodiscard]] static QCoro::Task<std::shared_ptr<ObjectStore>> provideStore();
};

} // namespace tervane::data
