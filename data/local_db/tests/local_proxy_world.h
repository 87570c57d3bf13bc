#pragma once

#include "data/local_db/app_database.h"
#include "data/local_db/local_entities.h"
#include "data/local_db/local_proxy_repository_impl.h"
#include "data/local_db/object_store.h"
#include "data/preferences/app_preferences.h"
#include "data/preferences/encrypted_store.h"
#include "data/preferences/key_value_store.h"
#include "data/preferences/secret_key_storage.h"

#include <QDir>

#include <memory>

namespace tervane::data::testing {

// The key storage answers: the sweep may remove what is missing.
inline QCoro::Task<bool> keyStorageAnswers()
{
    co_return true;
}

// The key storage does not answer (a locked keyring): the sweep removes nothing.
inline QCoro::Task<bool> keyStorageSilent()
{
    co_return false;
}

// The local proxies of one folder as a start of the program opens them: the database, the
// preferences file and the key file.
struct LocalProxyWorld {
    explicit LocalProxyWorld(const QString &directory)
        : store(ObjectStore::open(QDir(directory).filePath(QStringLiteral("objectbox")), getObjectBoxModel()))
        , database(std::make_shared<AppDatabase>(store))
        , keyValues(std::make_shared<KeyValueStore>(QDir(directory).filePath(QStringLiteral("preferences.json"))))
        , preferences(std::make_shared<AppPreferences>(keyValues,
              std::make_shared<EncryptedStore>(keyValues,
                  std::make_shared<KeyFileStorage>(QDir(directory).filePath(QStringLiteral("preferences.key"))))))
        , repository(database, preferences)
    {
    }

    std::shared_ptr<ObjectStore> store;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<KeyValueStore> keyValues;
    std::shared_ptr<AppPreferences> preferences;
    LocalProxyRepositoryImpl repository;
};

} // namespace tervane::data::testing
