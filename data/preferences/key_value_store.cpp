/*
 * Keeps a keyed set of JSON values in memory, loaded from a file at construction, and writes the
 * whole set back on each change. The setters and remove all go through apply, which edits a copy,
 * hands it to persist and adopts it only once that succeeds. The getters read memory alone and
 * return nothing both for an absent key and for a value of another type. A file that cannot be
 * read makes construction throw, while one that is read but holds no JSON object is renamed aside
 * and the store starts empty.
 */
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
    // QSaveFile reports an error as -1 and may accept fewer bytes, so both cases come out false
    // here.
    return file.write(bytes) == bytes.size();
}

// Used for renaming and for finding copies again: after a change here, copies under the old suffix
// would no longer count in loadedCleanly.
const QString damagedSuffix = QStringLiteral(".damaged");
} // namespace

// The reason goes only into the third text; the Russian and English ones name just the file.
PreferencesUnreadable::PreferencesUnreadable(const QString &filePath, const QString &reason)
    : ExplainedException(
          QStringLiteral("Файл настроек «%1» не удаётся прочитать. Он оставлен как есть; проверьте этот файл и права "
                         "доступа к нему.")
              .arg(filePath),
          QStringLiteral("The preferences file “%1” cannot be read. It was left as it is; check the file and its "
                         "access rights.")
              .arg(filePath),
          QStringLiteral("Cannot read the preferences file %1: %2").arg(filePath, reason))
    , _filePath(filePath)
{
}

KeyValueStore::KeyValueStore(QString filePath)
    : _filePath(std::move(filePath))
    , _writer(writeAll)
{
    load();
}

void KeyValueStore::load()
{
    _values = shared::Json::object();
    _damagedCopy.reset();
    if (_filePath.isEmpty())
        return;
    const QFileInfo info(_filePath);
    // A file that does not exist yet means an empty store; the first successful apply creates it.
    if (!info.exists())
        return;
    // Anything that cannot be read stops here: treated as empty, the next write would replace it.
    if (info.isDir())
        throw PreferencesUnreadable(_filePath, QStringLiteral("a folder is in its place"));
    QFile file(_filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PreferencesUnreadable(_filePath, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw PreferencesUnreadable(_filePath, file.errorString());
    // Closed before the rename that may follow, because Windows generally refuses to rename an
    // open file.
    file.close();
    auto values = shared::parseJson(bytes);
    // Valid JSON with an array or a bare number at the top counts as damaged too, since every
    // lookup goes by key.
    if (!values.is_object()) {
        moveDamagedFileAside();
        return;
    }
    _values = std::move(values);
}

void KeyValueStore::moveDamagedFileAside()
{
    // An earlier damaged copy is kept too: each may hold what the user wants back.
    QString aside = _filePath + damagedSuffix;
    // With "p.damaged" and "p.damaged.2" present, n reaches 3 and the loop stops at "p.damaged.3".
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = _filePath + damagedSuffix + QLatin1Char('.') + QString::number(n);
    // Going on after a failed rename would let the next write replace the damaged file, so this
    // throws.
    if (!QFile::rename(_filePath, aside))
        throw PreferencesUnreadable(_filePath, QStringLiteral("damaged, and it cannot be moved to %1").arg(aside));
    shared::Log::e(QStringLiteral("%1 is not a preferences file; moved to %2").arg(_filePath, aside), logName);
    _damagedCopy = aside;
}

QStringList KeyValueStore::damagedCopies() const
{
    const QFileInfo info(_filePath);
    // The trailing star also matches the numbered copies. Hidden is needed for names that start
    // with a dot. The result holds bare file names, without the folder.
    return info.absoluteDir().entryList({info.fileName() + damagedSuffix + QLatin1Char('*')},
                                        QDir::Files | QDir::Hidden | QDir::System);
}

bool KeyValueStore::loadedCleanly() const
{
    if (_filePath.isEmpty())
        return true;
    // Copies from earlier runs count as well, so this stays false until they are gone from the
    // folder.
    return !_damagedCopy && damagedCopies().isEmpty();
}

const shared::Json *KeyValueStore::find(const QString &key) const
{
    const auto it = _values.find(key.toStdString());
    // The pointer leads into _values and must not be kept across a successful apply, which
    // replaces them.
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
    // A stored 1 passes; 1.0 and "1" do not.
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
        // One foreign item rejects the whole list. Skipping it would shift the later positions,
        // and EncryptedStore finds its vectors by position.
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
    // False therefore means either that the key was absent or that the write failed.
    if (!contains(key))
        return false;
    return apply({{key, std::nullopt}});
}

bool KeyValueStore::apply(const QList<Change> &changes)
{
    // Changes are applied in order, so a later one for the same key wins, and erasing an absent
    // key does nothing. The whole list reaches the file in one write or not at all.
    auto next = _values;
    for (const auto &change : changes) {
        const auto key = change.key.toStdString();
        if (change.value)
            next[key] = *change.value;
        else
            next.erase(key);
    }
    // On failure only the copy is dropped, and readers go on seeing the values from before the
    // call.
    if (!persist(next))
        return false;
    _values = std::move(next);
    return true;
}

bool KeyValueStore::persist(const shared::Json &values)
{
    // Without a path there is nothing to write, and true lets apply adopt the values in memory.
    if (_filePath.isEmpty())
        return true;
    const QFileInfo info(_filePath);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral("."))) {
            shared::Log::e(QStringLiteral("Cannot create %1").arg(dir.path()), logName);
            return false;
        }
        // Only a folder created here is restricted; an existing one keeps its rights. The owner
        // needs the execute right to enter it.
        QFile::setPermissions(dir.path(), ownerOnly | QFileDevice::ExeOwner);
    }
    // The bytes go to a temporary file that takes the real name only in commit, so a crash midway
    // leaves the previous file whole.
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
    // Write errors that surface late and a failed replacement show up only here, so success cannot
    // be reported earlier.
    if (!file.commit()) {
        shared::Log::e(QStringLiteral("Cannot save %1: %2").arg(_filePath, file.errorString()), logName);
        return false;
    }
    return true;
}

} // namespace tervane::data
