#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

namespace tervane::shared {

// The dependency container: ready and lazy singletons (with an optional dispose), factories,
// pre-resolved asynchronous singletons and named instances. The program owns one; a test makes
// its own.
class ServiceLocator {
public:
    ServiceLocator() = default;
    ~ServiceLocator();
    ServiceLocator(const ServiceLocator &) = delete;
    ServiceLocator &operator=(const ServiceLocator &) = delete;

    template<typename T>
    void registerSingleton(std::shared_ptr<T> object, const QString &name = {})
    {
        Entry entry;
        entry.lifetime = Lifetime::singleton;
        entry.object = std::move(object);
        add(key<T>(name), std::move(entry));
    }

    template<typename T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> builder, std::function<void(T &)> dispose = {},
                               const QString &name = {})
    {
        Entry entry;
        entry.lifetime = Lifetime::lazySingleton;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
        if (dispose)
            entry.dispose = [dispose = std::move(dispose)](void *object) { dispose(*static_cast<T *>(object)); };
        add(key<T>(name), std::move(entry));
    }

    template<typename T>
    void registerFactory(std::function<std::shared_ptr<T>()> builder, const QString &name = {})
    {
        Entry entry;
        entry.lifetime = Lifetime::factory;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
        add(key<T>(name), std::move(entry));
    }

    // Runs the builder now; every later lookup returns its one result.
    template<typename T>
    QCoro::Task<> registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> builder, QString name = {})
    {
        auto object = co_await builder();
        registerSingleton<T>(std::move(object), name);
    }

    // Looking up a type that is not registered is a programming error.
    template<typename T>
    [[nodiscard]] std::shared_ptr<T> get(const QString &name = {})
    {
        auto object = resolve(key<T>(name), typeid(T).name());
        if (!object)
            throw std::logic_error("ServiceLocator: not registered: " + readableTypeName(typeid(T).name())
                                   + (name.isEmpty() ? std::string() : " \"" + name.toStdString() + "\""));
        return std::static_pointer_cast<T>(object);
    }

    template<typename T>
    [[nodiscard]] std::shared_ptr<T> tryGet(const QString &name = {})
    {
        return std::static_pointer_cast<T>(resolve(key<T>(name), typeid(T).name()));
    }

    template<typename T>
    [[nodiscard]] bool isRegistered(const QString &name = {}) const
    {
        return _entries.contains(key<T>(name));
    }

    // Disposes and forgets a lazy singleton's object; the next lookup builds a new one.
    template<typename T>
    void resetLazySingleton(const QString &name = {})
    {
        resetEntry(key<T>(name));
    }

    // Disposes every built lazy singleton and forgets every registration.
    void reset();
    // Forgets one registration (a built lazy singleton is disposed first); tests take one away to
    // see what a wiring slip does.
    template<typename T>
    void unregister(const QString &name = {})
    {
        removeEntry(key<T>(name));
    }

    // A type's name as written in the code ("tervane::domain::FetchFAQUseCase").
    [[nodiscard]] static std::string readableTypeName(const char *mangled);

private:
    enum class Lifetime { singleton, lazySingleton, factory };
    using Key = std::pair<std::type_index, QString>;
    struct Entry {
        Lifetime lifetime = Lifetime::singleton;
        std::shared_ptr<void> object;
        std::function<std::shared_ptr<void>()> builder;
        std::function<void(void *)> dispose;
        bool building = false;
    };

    template<typename T>
    [[nodiscard]] static Key key(const QString &name)
    {
        return {std::type_index(typeid(T)), name};
    }

    void add(Key key, Entry entry);
    std::shared_ptr<void> resolve(const Key &key, const char *typeName);
    void resetEntry(const Key &key);
    void removeEntry(const Key &key);

    std::map<Key, Entry> _entries;
    std::vector<Key> _order; // registration order, so reset disposes newest first
};

} // namespace tervane::shared
