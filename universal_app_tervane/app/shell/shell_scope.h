#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace tervane::app {

class ShellScope;
class ShellStores;

// A store that a shell provides to the views below it, keyed by its C++ class. Made with
// `provide<T>()` or `provideExisting<T>()`, so the key names the class of what it builds.
class ShellProvider {
public:
    // Built on first lookup; otherwise as soon as the shell is built.
    bool lazy = true;

    // Builds a T for the shell; an owned object is deleted after its dispose step when the shell
    // goes.
    template <typename T>
    [[nodiscard]] static ShellProvider of(std::function<T *(ShellScope &scope)> create,
                                          std::function<void(T &object)> dispose = {})
    {
        ShellProvider provider(typeid(T), QString::fromLatin1(T::staticMetaObject.className()));
        provider._create = [create = std::move(create)](ShellScope &scope) -> QObject * { return create(scope); };
        if (dispose)
            provider._dispose = [dispose = std::move(dispose)](QObject *object) { dispose(*static_cast<T *>(object)); };
        return provider;
    }
    // An object that lives elsewhere (a container singleton), handed on as it is with the shell.
    template <typename T>
    [[nodiscard]] static ShellProvider existing(T *object)
    {
        ShellProvider provider(typeid(T), QString::fromLatin1(T::staticMetaObject.className()));
        provider._create = [object](ShellScope &) -> QObject * { return object; };
        provider._owned = false;
        provider.lazy = false;
        return provider;
    }
    // The same for a container singleton the shell keeps alive while it hands it out.
    template <typename T>
    [[nodiscard]] static ShellProvider existing(std::shared_ptr<T> object)
    {
        ShellProvider provider = existing<T>(object.get());
        provider._create = [object = std::move(object)](ShellScope &) -> QObject * { return object.get(); };
        return provider;
    }
    [[nodiscard]] std::type_index key() const { return _key; }
    [[nodiscard]] QString name() const { return _name; }
    template <typename T>
    [[nodiscard]] bool provides() const
    {
        return _key == std::type_index(typeid(T));
    }
    [[nodiscard]] bool owned() const { return _owned; }
    [[nodiscard]] QObject *create(ShellScope &scope) const { return _create ? _create(scope) : nullptr; }
    void dispose(QObject *object) const
    {
        if (_dispose)
            _dispose(object);
    }

private:
    ShellProvider(std::type_index key, QString name)
        : _key(key)
        , _name(std::move(name))
    {
    }

    std::type_index _key;
    QString _name;
    std::function<QObject *(ShellScope &scope)> _create;
    std::function<void(QObject *object)> _dispose;
    bool _owned = true;
};

// Shorthands for the composition root: `provide<ProxyStore>(create, dispose)`.
template <typename T>
[[nodiscard]] ShellProvider provide(std::function<T *(ShellScope &scope)> create,
                                    std::function<void(T &object)> dispose = {})
{
    return ShellProvider::of<T>(std::move(create), std::move(dispose));
}
template <typename T>
[[nodiscard]] ShellProvider provideExisting(T *object)
{
    return ShellProvider::existing<T>(object);
}
template <typename T>
[[nodiscard]] ShellProvider provideExisting(std::shared_ptr<T> object)
{
    return ShellProvider::existing<T>(std::move(object));
}

// The provider lists of every shell, in order; filled once by the composition root.
class ShellProviderRegistry {
public:
    using Factory = std::function<QList<ShellProvider>()>;

    void setProviders(const QString &shell, Factory factory) { _factories.insert(shell, std::move(factory)); }
    [[nodiscard]] QList<ShellProvider> providersFor(const QString &shell) const;

private:
    QHash<QString, Factory> _factories;
};

// The stores of one shell while it is in the view tree: built as its provider list says, found by
// their class (a lookup not answered here goes to the enclosing shell), and disposed, newest first,
// when the shell leaves the tree. Views read them through the typed properties of `stores` and
// `requiredStores` (the stores several areas read) and of their area's own AreaStores object.
class ShellScope : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("app/shell/shell_stores.h")
    Q_PROPERTY(QString shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(tervane::app::ShellScope *parentScope READ parentScope WRITE setParentScope NOTIFY parentScopeChanged)
    // True once the providers are installed; views look stores up from then on.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // What the shells provide, null where none does.
    Q_PROPERTY(tervane::app::ShellStores *stores READ stores CONSTANT)
    // The same for what a view cannot work without: a miss is logged and raised as a QML error, so
    // a wiring slip fails a view test instead of leaving a blank screen.
    Q_PROPERTY(tervane::app::ShellStores *requiredStores READ requiredStores CONSTANT)
public:
    explicit ShellScope(QObject *parent = nullptr);
    // A scope without a view: the root of the tree, or a shell built by a test.
    ShellScope(QString shell, std::shared_ptr<const ShellProviderRegistry> registry, ShellScope *parentScope = nullptr,
               QObject *parent = nullptr);
    ~ShellScope() override;

    [[nodiscard]] QString shell() const { return _shell; }
    void setShell(const QString &shell);
    [[nodiscard]] ShellScope *parentScope() const { return _parentScope; }
    void setParentScope(ShellScope *scope);

    // The T provided here or in an enclosing shell, built on first lookup; null when no shell
    // provides it.
    template <typename T>
    [[nodiscard]] T *lookup()
    {
        return dynamic_cast<T *>(lookupKey(typeid(T)));
    }
    // The same for an object the caller cannot work without: when no shell provides it, the
    // miss is logged and raised as a QML error, so a wiring slip fails a view test instead of
    // leaving a blank screen.
    template <typename T>
    [[nodiscard]] T *require()
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        QObject *object = requireKey(typeid(T), name);
        auto *typed = dynamic_cast<T *>(object);
        if (object && !typed)
            reportWrongClass(*object, name);
        return typed;
    }
    // Whether a T is provided here and already built (tests, lifecycle).
    template <typename T>
    [[nodiscard]] bool isBuilt() const
    {
        return isBuiltKey(typeid(T));
    }
    // Adds an object that lives elsewhere (the root view adds itself).
    template <typename T>
    void provideExisting(T *object)
    {
        addProvider(ShellProvider::existing<T>(object));
    }
    [[nodiscard]] std::shared_ptr<const ShellProviderRegistry> registry() const;
    [[nodiscard]] bool ready() const { return _installed; }
    [[nodiscard]] ShellStores *stores() const { return _stores; }
    [[nodiscard]] ShellStores *requiredStores() const { return _requiredStores; }

    // Installs the shell's providers and builds the eager ones; views call it through QML.
    void classBegin() override {}
    void componentComplete() override;

    // Runs every dispose step now (newest first); later lookups answer null.
    void disposeAll();

Q_SIGNALS:
    void shellChanged();
    void parentScopeChanged();
    void readyChanged();

private:
    struct Slot {
        ShellProvider provider;
        QPointer<QObject> object;
        bool built = false;
    };
    void install();
    void installWhenReady();
    // Each object is stored as the T its provider builds, so the typed look-ups cast it back.
    QObject *lookupKey(std::type_index key);
    QObject *requireKey(std::type_index key, const QString &name);
    [[nodiscard]] bool isBuiltKey(std::type_index key) const;
    // A stand-in read where its views need the real class: raised like a miss.
    void reportWrongClass(const QObject &object, const QString &name);
    void addProvider(ShellProvider provider);
    QObject *build(Slot &slot);

    void makeStores();

    QString _shell;
    QPointer<ShellScope> _parentScope;
    std::shared_ptr<const ShellProviderRegistry> _registry;
    QList<Slot> _slots;
    QList<qsizetype> _buildOrder;
    bool _installed = false;
    bool _disposed = false;
    ShellStores *_stores = nullptr;
    ShellStores *_requiredStores = nullptr;
};

} // namespace tervane::app
