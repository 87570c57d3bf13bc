/*
 * Gives each shell its own set of objects, found by C++ class, with unanswered lookups going up to
 * the enclosing scope. A scope can install once a registry is reachable, its own or one found up
 * the parent chain; the second constructor, setParentScope, componentComplete, a parent's
 * readyChanged and a first lookup all lead to the same install, which takes effect once. Build
 * order is recorded as objects are made, and disposal walks it backwards.
 */
#include "app/shell/shell_scope.h"

#include "app/shell/shell_stores.h"

#include "shared/logging/log.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QTimer>

namespace tervane::app {

QList<ShellProvider> ShellProviderRegistry::providersFor(const QString &shell) const
{
    const auto found = _factories.constFind(shell);
    return found == _factories.cend() ? QList<ShellProvider>() : (*found)();
}

ShellScope::ShellScope(QObject *parent)
    : QObject(parent)
{
    makeStores();
}

ShellScope::ShellScope(QString shell, std::shared_ptr<const ShellProviderRegistry> registry, ShellScope *parentScope,
                       QObject *parent)
    : QObject(parent)
    , _shell(std::move(shell))
    , _parentScope(parentScope)
    , _registry(std::move(registry))
{
    // The two store objects must exist before install, whose eager create functions receive this
    // scope and may read them.
    makeStores();
    install();
}

void ShellScope::makeStores()
{
    _stores = new ShellStores(*this, ShellStores::OnMissing::answerNull);
    _requiredStores = new ShellStores(*this, ShellStores::OnMissing::raise);
}

ShellScope::~ShellScope()
{
    disposeAll();
}

void ShellScope::setShell(const QString &shell)
{
    if (_shell == shell)
        return;
    _shell = shell;
    Q_EMIT shellChanged();
}

void ShellScope::setParentScope(ShellScope *scope)
{
    if (_parentScope == scope)
        return;
    if (_parentScope)
        disconnect(_parentScope, &ShellScope::readyChanged, this, &ShellScope::installWhenReady);
    _parentScope = scope;
    if (_parentScope && !_installed)
        connect(_parentScope, &ShellScope::readyChanged, this, &ShellScope::installWhenReady, Qt::UniqueConnection);
    Q_EMIT parentScopeChanged();
    // A shell is built as soon as it knows where it stands.
    if (registry())
        install();
}

std::shared_ptr<const ShellProviderRegistry> ShellScope::registry() const
{
    if (_registry)
        return _registry;
    return _parentScope ? _parentScope->registry() : nullptr;
}

void ShellScope::componentComplete()
{
    if (registry()) {
        install();
        return;
    }
    // A shell's page is built while its enclosing shell is still being wired to its own parent
    // (a router host builds its first page before the shell around it has its scope): install
    // once the enclosing chain is ready. Only a shell still without one after this turn is a fault.
    if (_parentScope)
        connect(_parentScope, &ShellScope::readyChanged, this, &ShellScope::installWhenReady, Qt::UniqueConnection);
    QTimer::singleShot(0, this, [this] {
        installWhenReady();
        if (!_installed && !_disposed)
            shared::Log::e(QStringLiteral("The shell \"%1\" has no enclosing scope").arg(_shell), QStringLiteral("shell"));
    });
}

void ShellScope::installWhenReady()
{
    if (registry())
        install();
}

void ShellScope::install()
{
    if (_installed || _disposed)
        return;
    const auto providers = registry();
    if (!providers)
        return;
    // Set before anything is built, because a create function may look something up on this scope
    // and lookupKey would otherwise install again.
    _installed = true;
    for (auto &provider : providers->providersFor(_shell))
        _slots.append(Slot{std::move(provider), nullptr, false});
    // The whole provider list is in the slots before the first build, so an eager object can look
    // up one that stands later in the list.
    for (qsizetype i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].provider.lazy)
            build(_slots[i]);
    }
    Q_EMIT readyChanged();
}

void ShellScope::addProvider(ShellProvider provider)
{
    // Once install has run, an added provider is built at its first lookup even when it is not
    // lazy, as the eager loop does not run again.
    _slots.append(Slot{std::move(provider), nullptr, false});
}

QObject *ShellScope::build(Slot &slot)
{
    if (slot.built)
        return slot.object;
    // Marked before create runs: if A's create looks up B and B's looks up A, the inner lookup of
    // A gets null instead of recursing without end.
    slot.built = true;
    slot.object = slot.provider.create(*this);
    // Views hold these objects, but the scope (or the container) owns them, never the QML engine.
    if (slot.object)
        QQmlEngine::setObjectOwnership(slot.object, QQmlEngine::CppOwnership);
    // Appended after create returns, so what an object looked up while being built comes earlier:
    // if A's create builds B, the order is B, A, and A is disposed first.
    _buildOrder.append(&slot - _slots.data());
    return slot.object;
}

QObject *ShellScope::lookupKey(std::type_index key)
{
    if (!_installed && registry())
        install();
    if (!_disposed) {
        for (auto &slot : _slots) {
            // The first slot of that class decides, and a create that gave null is answered as
            // null without asking the parent.
            if (slot.provider.key() == key)
                return build(slot);
        }
    }
    return _parentScope ? _parentScope->lookupKey(key) : nullptr;
}

QObject *ShellScope::requireKey(std::type_index key, const QString &name)
{
    if (QObject *object = lookupKey(key))
        return object;
    const QString message = QStringLiteral("Nothing provides %1 to the shell \"%2\" or the shells around it").arg(name, _shell);
    shared::Log::e(message, QStringLiteral("shell"));
    if (QJSEngine *engine = qjsEngine(this))
        engine->throwError(message);
    return nullptr;
}

void ShellScope::reportWrongClass(const QObject &object, const QString &name)
{
    const QString message = QStringLiteral("The shell \"%1\" provides a %2 as %3")
                                .arg(_shell, QString::fromLatin1(object.metaObject()->className()), name);
    shared::Log::e(message, QStringLiteral("shell"));
    if (QJSEngine *engine = qjsEngine(this))
        engine->throwError(message);
}

bool ShellScope::isBuiltKey(std::type_index key) const
{
    for (const auto &slot : _slots) {
        if (slot.provider.key() == key)
            return slot.built && slot.object;
    }
    return false;
}

void ShellScope::disposeAll()
{
    if (_disposed)
        return;
    // Set first, so a dispose step that looks something up no longer gets this scope's own
    // objects, and lookupKey builds nothing more here.
    _disposed = true;
    for (auto it = _buildOrder.crbegin(); it != _buildOrder.crend(); ++it) {
        Slot &slot = _slots[*it];
        QObject *object = slot.object;
        if (!object)
            continue;
        // A step that throws a std::exception is logged and the loop goes on, so its object is
        // still released and the older ones still get their turn.
        try {
            slot.provider.dispose(object);
        } catch (const std::exception &error) {
            shared::Log::e(QStringLiteral("Disposing %1 failed: %2").arg(slot.provider.name(), QString::fromUtf8(error.what())),
                           QStringLiteral("shell"));
        }
        // Deleted once the views that show it are gone, so no binding reads a deleted store.
        if (slot.provider.owned())
            object->deleteLater();
        slot.object = nullptr;
    }
}

} // namespace tervane::app

#include "moc_shell_scope.cpp"
