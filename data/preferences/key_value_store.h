#pragma once

#include "shared/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QSaveFile;

namespace tervane::data {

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
    // kept aside as "<file>.damaged" and the store starts empty.
    void load();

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

    QString _filePath;
    shared::Json _values = shared::Json::object();
    Writer _writer;
};

} // namespace tervane::data
