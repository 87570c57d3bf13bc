#pragma once

#include "data/local_db/object_model.h"
#include "shared/l10n/localization.h"

#include <QString>

#include <exception>
#include <memory>
#include <utility>

struct sqlite3;

namespace tervane::data {

template<typename T>
class Box;

// The local object database: the entities of one model kept in one SQLite file, with boxes to
// put, get, query and remove records, and transactions. Everything runs on the calling thread;
// the program calls it from the event loop only.
class ObjectStore {
public:
    enum class TxMode { read, write };

    // The file inside the store's folder.
    static inline const QString fileName = QStringLiteral("data.sqlite");

    // Opens (or creates) the store in `directory` and brings its tables up to the model: missing
    // tables, columns and indexes are added; a stored identifier that disagrees with the model is
    // refused. Throws LocalDatabaseException with a text that says where and why.
    // A failure's text is in the given localisation; at start-up, before the language is read,
    // it is English.
    [[nodiscard]] static std::shared_ptr<ObjectStore> open(
        const QString &directory, ModelDefinition model,
        const shared::AppLocalizations &l10n = shared::AppLocalizations());

    ~ObjectStore();
    ObjectStore(const ObjectStore &) = delete;
    ObjectStore &operator=(const ObjectStore &) = delete;

    [[nodiscard]] const QString &directory() const { return _directory; }
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] const ModelDefinition &model() const { return _model; }

    template<typename T>
    [[nodiscard]] Box<T> box()
    {
        return Box<T>(*this);
    }

    // Runs `fn` in one transaction: a write transaction keeps all of fn's writes or, when fn
    // throws, none of them. A transaction started inside another joins it.
    template<typename Fn>
    decltype(auto) runInTransaction(TxMode mode, Fn &&fn)
    {
        if (_depth > 0) {
            const DepthGuard guard(_depth);
            return std::forward<Fn>(fn)();
        }
        begin(mode);
        try {
            const DepthGuard guard(_depth);
            if constexpr (std::is_void_v<decltype(std::forward<Fn>(fn)())>) {
                std::forward<Fn>(fn)();
                commit();
            } else {
                decltype(auto) result = std::forward<Fn>(fn)();
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

    // The open SQLite handle, for the boxes.
    [[nodiscard]] sqlite3 *handle() const { return _db; }

private:
    ObjectStore(QString directory, ModelDefinition model, sqlite3 *db);

    struct DepthGuard {
        explicit DepthGuard(int &depth)
            : _depth(depth)
        {
            ++_depth;
        }
        ~DepthGuard() { --_depth; }
        DepthGuard(const DepthGuard &) = delete;
        DepthGuard &operator=(const DepthGuard &) = delete;
        int &_depth;
    };

    void execute(const QString &sql);
    void begin(TxMode mode);
    void commit();
    void rollback() noexcept;
    void syncSchema();
    void syncEntity(const EntityDefinition &entity);

    QString _directory;
    ModelDefinition _model;
    sqlite3 *_db;
    int _depth = 0;
};

} // namespace tervane::data
