/*
 * Turns the platform's application-data location into an open store: provideStore takes the path
 * from storeDirectory and awaits openStore, which adds the model; an exception in either skips the
 * "Store opened" log line.
 */
#include "data/local_db/object_box_module.h"

#include "data/local_db/local_database_exception.h"
#include "data/local_db/local_entities.h"
#include "shared/logging/log.h"

#include <QDir>
#include <QStandardPaths>

namespace tervane::data {

namespace {

const QString objectBoxLog = QStringLiteral("ObjectBox");

} // namespace

QCoro::Task<std::shared_ptr<ObjectStore>> openStore(QString directory)
{
    // Nothing is awaited, so the open blocks the calling thread.
    co_return ObjectStore::open(directory, getObjectBoxModel());
}

QString ObjectBoxModule::storeDirectory()
{
    const QString support = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty location would otherwise give the relative path "objectbox", tied to the working
    // directory.
    if (support.isEmpty())
        throw LocalDatabaseException(QStringLiteral("The application-support folder of the platform is unknown"));
    return QDir(support).filePath(QStringLiteral("objectbox"));
}

QCoro::Task<std::shared_ptr<ObjectStore>> ObjectBoxModule::provideStore()
{
    const QString directory = storeDirectory();
    shared::Log::d(QStringLiteral("ObjectBox dir: ") + directory, objectBoxLog);
    shared::Log::d(QStringLiteral("Opening store"), objectBoxLog);
    auto store = co_await openStore(directory);
    shared::Log::d(QStringLiteral("Store opened"), objectBoxLog);
    co_return store;
}

} // namespace tervane::data
