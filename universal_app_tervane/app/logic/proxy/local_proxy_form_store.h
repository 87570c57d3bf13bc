#pragma once

#include "domain/entities/local_proxy_model.h"
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"
#include "shared/l10n/localization.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class NavigationService;
class PanelNavigator;
class ProxyService;

namespace local_proxy_form {
Q_NAMESPACE

// The text field of the local-proxy form that holds the keyboard focus.
enum class LocalProxyFormField { none, name, host, port, username, password };
Q_ENUM_NS(LocalProxyFormField)

} // namespace local_proxy_form

using LocalProxyFormField = local_proxy_form::LocalProxyFormField;

// The state of the form that adds a local proxy or edits one: the five fields, the protocol and
// authentication choice with the rules that tie them, the messages under the fields and the save
// through ProxyService. The form's screen makes one each time it opens; whether it adds or edits
// is fixed by whether a record was given.
//
// The fields' contents are the *ControllerText properties: views show them and report every edit
// through the clear*Error actions (or the setters). focusedField names the field that should hold
// the keyboard focus; views follow it and report a focus the user moved by a tap through its
// setter. The list's scrolling belongs to the view.
class LocalProxyFormStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::shared::TypeProxyEnum protocol READ protocol NOTIFY protocolChanged)
    Q_PROPERTY(tervane::domain::LocalProxyAuthenticationMethod authenticationMethod READ authenticationMethod NOTIFY
                   authenticationMethodChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged)
    Q_PROPERTY(QString hostError READ hostError NOTIFY hostErrorChanged)
    Q_PROPERTY(QString portError READ portError NOTIFY portErrorChanged)
    Q_PROPERTY(QString usernameError READ usernameError NOTIFY usernameErrorChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY passwordErrorChanged)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY isCreatingChanged)
    Q_PROPERTY(bool isEditing READ isEditing CONSTANT)
    Q_PROPERTY(QString nameControllerText READ nameControllerText WRITE setNameControllerText NOTIFY nameControllerTextChanged)
    Q_PROPERTY(QString hostControllerText READ hostControllerText WRITE setHostControllerText NOTIFY hostControllerTextChanged)
    Q_PROPERTY(QString portControllerText READ portControllerText WRITE setPortControllerText NOTIFY portControllerTextChanged)
    Q_PROPERTY(QString usernameControllerText READ usernameControllerText WRITE setUsernameControllerText NOTIFY
                   usernameControllerTextChanged)
    Q_PROPERTY(QString passwordControllerText READ passwordControllerText WRITE setPasswordControllerText NOTIFY
                   passwordControllerTextChanged)
    Q_PROPERTY(tervane::app::local_proxy_form::LocalProxyFormField focusedField READ focusedField WRITE setFocusedField
                   NOTIFY focusedFieldChanged)

public:
    // Where the form is shown decides how it closes: a page of the desktop side panel, or a page of
    // the router's stack on phones.
    struct Navigation {
        NavigationService &navigation;
        PanelNavigator &panel;
        bool isDesktop = true;
    };

    // editingProxy: the record to edit, or nothing to add one. Editing starts loading its stored
    // password at once (not for ipAddress).
    LocalProxyFormStore(ProxyService *service, shared::AppLocalizations localizations, Navigation navigation,
                        std::shared_ptr<shared::Clock> clock,
                        std::optional<domain::LocalProxyModel> editingProxy = std::nullopt, QObject *parent = nullptr);
    ~LocalProxyFormStore() override;

    [[nodiscard]] shared::TypeProxyEnum protocol() const { return _protocol; }
    [[nodiscard]] domain::LocalProxyAuthenticationMethod authenticationMethod() const { return _authenticationMethod; }
    [[nodiscard]] QString nameError() const { return _nameError; }
    [[nodiscard]] QString hostError() const { return _hostError; }
    [[nodiscard]] QString portError() const { return _portError; }
    [[nodiscard]] QString usernameError() const { return _usernameError; }
    [[nodiscard]] QString passwordError() const { return _passwordError; }
    [[nodiscard]] bool isCreating() const { return _isCreating; }
    [[nodiscard]] bool isEditing() const { return _editingProxy.has_value(); }
    [[nodiscard]] const std::optional<domain::LocalProxyModel> &editingProxy() const { return _editingProxy; }

    [[nodiscard]] QString nameControllerText() const { return _nameController; }
    [[nodiscard]] QString hostControllerText() const { return _hostController; }
    [[nodiscard]] QString portControllerText() const { return _portController; }
    [[nodiscard]] QString usernameControllerText() const { return _usernameController; }
    [[nodiscard]] QString passwordControllerText() const { return _passwordController; }
    void setNameControllerText(const QString &text);
    void setHostControllerText(const QString &text);
    void setPortControllerText(const QString &text);
    void setUsernameControllerText(const QString &text);
    void setPasswordControllerText(const QString &text);

    [[nodiscard]] LocalProxyFormField focusedField() const { return _focusedField; }
    void setFocusedField(LocalProxyFormField field);

    // Another protocol than HTTP takes basic HTTP authentication away (back to credentials).
    Q_INVOKABLE void setProtocol(tervane::shared::TypeProxyEnum protocol);
    // Basic HTTP authentication implies HTTP; the address method needs no user name or password,
    // so their messages go.
    Q_INVOKABLE void setAuthenticationMethod(tervane::domain::LocalProxyAuthenticationMethod method);

    // Each field's change: takes the new text and clears the field's message. Answers the empty
    // message.
    Q_INVOKABLE QString clearNameError(const QString &text);
    Q_INVOKABLE QString clearHostError(const QString &text);
    Q_INVOKABLE QString clearPortError(const QString &text);
    Q_INVOKABLE QString clearUsernameError(const QString &text);
    Q_INVOKABLE QString clearPasswordError(const QString &text);

    // "Add" or "Save": validates and, when valid and no save runs, stores the proxy and closes the
    // form. A failed save keeps the form open with its contents. The view's call starts it without
    // waiting; C++ that needs the outcome awaits submitLocalProxyFormAsync.
    Q_INVOKABLE void submitLocalProxyForm();
    QCoro::Task<> submitLocalProxyFormAsync();

    // The fields' submit steps.
    Q_INVOKABLE void focusHost();
    Q_INVOKABLE void focusPort();
    Q_INVOKABLE void unfocusPort();
    Q_INVOKABLE void focusPassword();
    Q_INVOKABLE void unfocusPassword();
    // Takes the focus from whichever field holds it (also a tap on the form's background).
    Q_INVOKABLE void unfocusForm();

    Q_INVOKABLE void closeLocalProxyForm();
    // The screen is closing: later edits and a password that arrives late are ignored.
    Q_INVOKABLE void disposeControllers();

Q_SIGNALS:
    void protocolChanged();
    void authenticationMethodChanged();
    void nameErrorChanged();
    void hostErrorChanged();
    void portErrorChanged();
    void usernameErrorChanged();
    void passwordErrorChanged();
    void isCreatingChanged();
    void nameControllerTextChanged();
    void passwordControllerTextChanged();
    void hostControllerTextChanged();
    void portControllerTextChanged();
    void usernameControllerTextChanged();
    void focusedFieldChanged();

private:
    // The record a save stores, from the fields and, when editing, the edited record.
    [[nodiscard]] domain::LocalProxyModel buildRecord() const;
    // The password that travels beside the record: as typed, or empty for ipAddress.
    [[nodiscard]] QString passwordToSave() const;
    // Sets all five messages and focuses the first field that has one; true when none is set.
    bool validateLocalProxyForm();
    [[nodiscard]] QString validateHost(const QString &text) const;
    [[nodiscard]] QString validatePort(const QString &text) const;
    // A field's text from the view; ignored once the screen has gone.
    void setControllerText(QString &controller, const QString &text, void (LocalProxyFormStore::*changed)());
    void setFocus(LocalProxyFormField field);
    void setIsCreating(bool value);
    void setNameError(const QString &value);
    void setHostError(const QString &value);
    void setPortError(const QString &value);
    void setUsernameError(const QString &value);
    void setPasswordError(const QString &value);
    QCoro::Task<> loadPassword(QString secretId);

    QPointer<ProxyService> _service;
    shared::AppLocalizations _l10n;
    Navigation _navigation;
    std::shared_ptr<shared::Clock> _clock;
    std::optional<domain::LocalProxyModel> _editingProxy;
    bool _disposed = false;

    shared::TypeProxyEnum _protocol = shared::TypeProxyEnum::http;
    domain::LocalProxyAuthenticationMethod _authenticationMethod = domain::LocalProxyAuthenticationMethod::credentials;
    QString _nameError;
    QString _hostError;
    QString _portError;
    QString _usernameError;
    QString _passwordError;
    bool _isCreating = false;

    QString _nameController;
    QString _hostController;
    QString _portController;
    QString _usernameController;
    QString _passwordController;
    // The user has edited the password field: the stored password loading meanwhile gives way.
    bool _passwordTyped = false;
    LocalProxyFormField _focusedField = LocalProxyFormField::none;
};

} // namespace tervane::app
