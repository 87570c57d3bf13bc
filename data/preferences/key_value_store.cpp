#include "data/preferences/key_value_store.h"

#include "shared/logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tervane::data {

namespace {
const QString logName = QStringLiteral("Preferences");

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    return file.write(bytes) == bytes.size();
}
} // namespace

KeyValueStore::KeyValueStore(QString filePath)
    : _filePath(std::move(filePath))
    , _writer(writeAll)
{
    load();
}

void KeyValueStore::load()
{
    _values = shared::Json::object();
    if (_filePath.isEmpty())
        return;
    QFile file(_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        shared::Log::e(QStringLiteral("Cannot read %1: %2").arg(_filePath, file.errorString()), logName);
        return;
    }
    auto values = shared::parseJson(file.readAll());
    file.close();
    if (!values.is_object()) {
        // Keep the damaged file for inspection instead of overwriting it with the next write.
        const QString aside = _filePath + QStringLiteral(".damaged");
        QFile::remove(aside);
        QFile::rename(_filePath, aside);
        shared::Log::e(QStringLiteral("%1 is not a preferences file; moved to %2").arg(_filePath, aside), logName);
        return;
    }
    _values = std::move(values);
}

const shared::Json *KeyValueStore::find(const QString &key) const
{
    const auto it = _values.find(key.toStdString());
    return it == _values.end() ? nullptr : &*it;
}

bool KeyValueStore::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList KeyValueStore::keys(const QString &prefix) const
{
    QStringList found;
    for (const auto &entry : _values.items()) {
        const QString key = QString::fromStdString(entry.key());
        if (key.startsWith(prefix))
            found.append(key);
    }
    return found;
}

std::optional<QString> KeyValueStore::getString(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<qint64> KeyValueStore::getInt(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_number_integer())
        return std::nullopt;
    return value->get<qint64>();
}

std::optional<bool> KeyValueStore::getBool(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<QStringList> KeyValueStore::getStringList(const QString &key) const
{
    const auto *value = find(key);
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList list;
    for (const auto &item : *value) {
        if (!item.is_string())
            return std::nullopt;
        list << QString::fromStdString(item.get<std::string>());
    }
    return list;
}

bool KeyValueStore::setString(const QString &key, const QString &value)
{
    return apply({{key, shared::Json(value.toStdString())}});
}

bool KeyValueStore::setInt(const QString &key, qint64 value)
{
    return apply({{key, shared::Json(value)}});
}

bool KeyValueStore::setBool(const QString &key, bool value)
{
    return apply({{key, shared::Json(value)}});
}

bool KeyValueStore::setStringList(const QString &key, const QStringList &value)
{
    auto list = shared::Json::array();
    for (const auto &item : value)
        list.push_back(item.toStdString());
    return apply({{key, std::move(list)}});
}

bool KeyValueStore::remove(const QString &key)
{
    if (!contains(key))
        return false;
    return apply({{key, std::nullopt}});
}

bool KeyValueStore::apply(const QList<Change> &changes)
{
    auto next = _values;
    for (const auto &change : changes) {
        const auto key = change.key.toStdString();
        if (change.value)
            next[key] = *change.value;
        else
            next.erase(key);
    }
    if (!persist(next))
        return false;
    _values = std::move(next);
    return true;
}

bool KeyValueStore::persist(const shared::Json &values)
{
    if (_filePath.isEmpty())
        return true;
    const QFileInfo info(_filePath);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral("."))) {
            shared::Log::e(QStringLiteral("Cannot create %1").arg(dir.path()), logName);
            return false;
        }
        QFile::setPermissions(dir.path(), ownerOnly | QFileDevice::ExeOwner);
    }
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        shared::Log::e(QStringLiteral("Cannot write %1: %2").arg(_filePath, file.errorString()), logName);
        return false;
    }
    // Restrict the file before any byte of it is written.
    file.setPermissions(ownerOnly);
    if (!_writer(file, shared::toBytes(values, 1))) {
        file.cancelWriting();
        shared::Log::e(QStringLiteral("Writing %1 broke off; the previous file is kept").arg(_filePath), logName);
        return false;
    }
    if (!file.commit()) {
        shared::Log::e(QStringLiteral("Cannot save %1: %2").arg(_filePath, file.errorString()), logName);
        return false;
    }
    return true;
}

} // namespace tervane::data
