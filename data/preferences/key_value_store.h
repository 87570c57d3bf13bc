#pragma once

#include "shared/exceptions/explained_exception.h"
#include "shared/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSaveFile;

namespace tervane::data {

// The preferences file exists but cannot be read (no access, a folder in its place). The program
// must not go on: its first write would replace the file and every setting and secret in it.
class PreferencesUnreadable : public shared::ExplainedException {
public:
    PreferencesUnreadable(const QString &filePath, const QString &reason);
    [[nodiscard]] const QString &filePath() const { return _filePath; }

private:
    QString _filePath;
};

// The plain preferences store: one JSON object in a file, held in memory once opened. Every
// write replaces the file atomically (QSaveFile) with mode 0600 and is applied in memory only
// once the file is committed, so memory and disk never disagree.
class KeyValueStore {
public:
    // One change of a write; a value of nothing removes the key.
    struct Change {
        QString key;
        std::optional<shared::Json> value;
    };
    // Writes the bytes into the open file; false aborts the write. Tests replace it to simulate
    // a write that breaks off half way.
    using Writer = std::function<bool(QSaveFile &file, const QByteArray &bytes)>;

    // Loads the file at once; an empty path keeps the values in memory only.
    explicit KeyValueStore(QString filePath = {});

    // (Re)reads the file; a missing file is an empty store. A file that is not a JSON object is
    // moved aside ("<file>.damaged", or ".damaged.2" and on when that name is taken) and the
    // store starts empty. Throws PreferencesUnreadable when the file cannot be read, or is damaged
    // and cannot be moved aside: it is left exactly as it is.
    void load();

    // Where the last load moved a damaged file; nothing when it did not.
    [[nodiscard]] const std::optional<QString> &damagedCopy() const { return _damagedCopy; }
    // The file was read whole (or did not exist yet) and no damaged copy of it lies beside it: a
    // value missing from the store is really gone, not lost with a damaged file.
    [[nodiscard]] bool loadedCleanly() const;

    [[nodiscard]] const QString &filePath() const { return _filePath; }
    [[nodiscard]] bool contains(const QString &key) const;
    // Every stored key beginning with the prefix.
    [[nodiscard]] QStringList keys(const QString &prefix = {}) const;
    // Each read gives nothing when the key is absent or holds another type.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;

    bool setString(const QString &key, const QString &value);
    bool setInt(const QString &key, qint64 value);
    bool setBool(const QString &key, bool value);
    bool setStringList(const QString &key, const QStringList &value);
    // False when the key held nothing or the write failed.
    bool remove(const QString &key);
    // Applies all changes in one file write: all or none.
    bool apply(const QList<Change> &changes);

    void setWriterForTesting(Writer writer) { _writer = std::move(writer); }

private:
    [[nodiscard]] const shared::Json *find(const QString &key) const;
    bool persist(const shared::Json &values);
    void moveDamagedFileAside();
    [[nodiscard]] QStringList damagedCopies() const;

    QString _filePath;
    shared::Json _values = shared::Json::object();
    Writer _writer;
    std::optional<QString> _damagedCopy;
};

} // namespace tervane::data
