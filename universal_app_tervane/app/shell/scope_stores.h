#pragma once

#include "app/shell/shell_scope.h"

#include <QObject>
#include <QPointer>

namespace tervane::app {

// Typed reads of what a shell scope provides: the shell's shared set (ShellStores) and each
// area's own set (AreaStores, declared in the area's QML module). Every read resolves through the
// scope's providers (a lazy store is built on its first read; a shell answers what it lacks from
// the shell around it).
class ScopeStores : public QObject {
    Q_OBJECT
public:
    // What a read answers when no shell provides the object.
    enum class OnMissing {
        // Null: the view shows nothing for it.
        answerNull,
        // Logged and raised as a QML error naming the missing class: the view cannot work without
        // it, so a wiring slip fails a view test instead of leaving a blank screen.
        raise,
    };

Q_SIGNALS:
    // The scope or its providers changed: reads may find more than before.
    void changed();

protected:
    explicit ScopeStores(QObject *parent = nullptr);

    template <typename T>
    [[nodiscard]] T *resolve() const
    {
        if (!_scope)
            return nullptr;
        return _onMissing == OnMissing::raise ? _scope->require<T>() : _scope->lookup<T>();
    }
    [[nodiscard]] ShellScope *readScope() const { return _scope; }
    void readFrom(ShellScope *scope);
    [[nodiscard]] OnMissing onMissing() const { return _onMissing; }
    void setOnMissing(OnMissing onMissing);

private:
    QPointer<ShellScope> _scope;
    OnMissing _onMissing = OnMissing::answerNull;
};

// The base of an area's own stores object: a view declares it over its page's scope and reads the
// area's stores by its typed properties, e.g. in a settings page
//     SettingsAreaStores { id: settingsStores; scope: root.scope; requireAll: true }
//     readonly property LocaleStore localeStore: settingsStores.localeStore
// Each area declares its subclass and its stores' QML types in its own QML module (qml/<area>/),
// so an area's new store touches nothing of the shell. Subclasses name this base in full
// (`public tervane::app::AreaStores`): the QML type registrar matches a base class by its full
// name, and without it qmllint knows neither `scope` nor `requireAll`.
class AreaStores : public tervane::app::ScopeStores {
    Q_OBJECT
    Q_PROPERTY(tervane::app::ShellScope *scope READ scope WRITE setScope NOTIFY scopeChanged)
    // Whether a read that no shell answers is raised as a QML error (see OnMissing::raise) rather
    // than answered with null.
    Q_PROPERTY(bool requireAll READ requireAll WRITE setRequireAll NOTIFY requireAllChanged)
public:
    explicit AreaStores(QObject *parent = nullptr);

    [[nodiscard]] ShellScope *scope() const { return readScope(); }
    void setScope(ShellScope *scope);
    [[nodiscard]] bool requireAll() const { return onMissing() == OnMissing::raise; }
    void setRequireAll(bool requireAll);

Q_SIGNALS:
    void scopeChanged();
    void requireAllChanged();
};

} // namespace tervane::app
