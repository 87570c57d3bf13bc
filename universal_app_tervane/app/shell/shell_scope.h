#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::app {

class ShellScope;
class ShellStores;

// A store that a shell provides to the views below it, looked up by its type name.
struct ShellProvider {
    QString type;
    // Builds the object. An owned object is deleted after its dispose step when the shell goes.
    std::function<QObject *(ShellScope &scope)> create;
    std::function<void(QObject *object)> dispose;
    // Built on first lookup; otherwise as soon as the shell is built.
    bool lazy = true;
    // False for an object handed on as it is (a container singleton).
    bool owned = true;
};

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
// type name (a lookup not answered here goes to the enclosing shell), and disposed, newest first,
// when the shell leaves the tree. Views read them through the typed properties of `stores` and
// `requiredStores`.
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

    // The object provided under the type name here or in an enclosing shell, built on first
    // lookup; null when no shell provides it.
    Q_INVOKABLE QObject *lookup(const QString &type);
    // The same for an object the caller cannot work without: when no shell provides it, the
    // miss is logged and raised as a QML error, so a wiring slip fails a view test instead of
    // leaving a blank screen.
    Q_INVOKABLE QObject *require(const QString &type);
    // Whether an object is provided here and already built (tests, lifecycle).
    [[nodiscard]] bool isBuilt(const QString &type) const;
    [[nodiscard]] std::shared_ptr<const ShellProviderRegistry> registry() const;
    [[nodiscard]] bool ready() const { return _installed; }
    [[nodiscard]] ShellStores *stores() const { return _stores; }
    [[nodiscard]] ShellStores *requiredStores() const { return _requiredStores; }
    // Adds an object that lives elsewhere under a type name (the root view adds itself).
    void provideExisting(const QString &type, QObject *object);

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
