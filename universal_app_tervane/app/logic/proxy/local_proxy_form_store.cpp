/*
 * Holds the local-proxy form's state and carries it to ProxyService. Edits from the view pass
 * through the setters, and submitting runs a fixed path: drop the focus, validate, build the
 * record, await the service, then close the form or show an error. Loading the stored password and
 * saving are both coroutines, so the store may be destroyed while they wait; each checks a
 * QPointer to the store before touching members again. The authentication method decides which
 * credentials are required and which are stored. disposeControllers puts a stop to field edits
 * while the object itself lives on.
 */
#include "app/logic/proxy/local_proxy_form_store.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/panel_navigator.h"
#include "resources/useful_methods.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"
#include "shared/reactive/busy_scope.h"

#include <functional>
#include <stdexcept>

namespace tervane::app {

using domain::LocalProxyAuthenticationMethod;
using domain::LocalProxyModel;
using shared::TypeProxyEnum;

LocalProxyFormStore::LocalProxyFormStore(ProxyService *service, shared::AppLocalizations localizations,
                                         Navigation navigation, std::shared_ptr<shared::Clock> clock,
                                         std::optional<LocalProxyModel> editingProxy, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _l10n(localizations)
    , _navigation(navigation)
    , _clock(std::move(clock))
    , _editingProxy(std::move(editingProxy))
{
    // When adding, the fields stay empty and the member defaults stand: http with credentials.
    if (!_editingProxy)
        return;
    const LocalProxyModel &proxy = *_editingProxy;
    _nameController = proxy.name;
    _hostController = proxy.host;
    _portController = QString::number(proxy.port);
    _usernameController = proxy.username;
    // The stored choice is taken as it is: the coupling rules are for the user's changes.
    _protocol = proxy.protocol;
    _authenticationMethod = proxy.authenticationMethod;
    // The password is not copied from the record but fetched by its secretId, so the other fields
    // are filled at once and this one follows when the service answers. The ipAddress method uses
    // no password, so nothing is fetched for it.
    if (_authenticationMethod != LocalProxyAuthenticationMethod::ipAddress)
        shared::spawn(loadPassword(proxy.secretId));
}

LocalProxyFormStore::~LocalProxyFormStore() = default;

QCoro::Task<> LocalProxyFormStore::loadPassword(QString secretId)
{
    // Neither the store nor the service is kept alive by this coroutine. After the await only self
    // may be used to reach the store.
    QPointer<LocalProxyFormStore> self(this);
    QPointer<ProxyService> service = _service;
    if (!service)
        co_return;
    std::optional<QString> password;
    try {
        password = co_await service->fetchLocalProxyPassword(secretId);
    } catch (const std::exception &error) {
        // The field stays empty and the save asks for a password.
        shared::Log::w(QString::fromUtf8(error.what()), QStringLiteral("load local proxy password"));
        // Returning here keeps a failed load inside the coroutine; the form stays usable and the
        // other fields keep their values.
        co_return;
    }
    // What the user typed meanwhile is theirs: the stored password never replaces it.
    if (self && password && !self->_passwordTyped)
        self->setPasswordControllerText(*password);
}

// --- fields ----------------------------------------------------------------------------------

void LocalProxyFormStore::setNameControllerText(const QString &text)
{
    setControllerText(_nameController, text, &LocalProxyFormStore::nameControllerTextChanged);
}

void LocalProxyFormStore::setHostControllerText(const QString &text)
{
    setControllerText(_hostController, text, &LocalProxyFormStore::hostControllerTextChanged);
}

void LocalProxyFormStore::setPortControllerText(const QString &text)
{
    setControllerText(_portController, text, &LocalProxyFormStore::portControllerTextChanged);
}

void LocalProxyFormStore::setUsernameControllerText(const QString &text)
{
    setControllerText(_usernameController, text, &LocalProxyFormStore::usernameControllerTextChanged);
}

// Serves both the view and loadPassword, so a call here does not by itself mark the password as
// typed by the user.
void LocalProxyFormStore::setPasswordControllerText(const QString &text)
{
    setControllerText(_passwordController, text, &LocalProxyFormStore::passwordControllerTextChanged);
}

// One path for all five texts: the caller passes the member to change and the signal that belongs
// to it, and the two must match or views would be told of the wrong field.
void LocalProxyFormStore::setControllerText(QString &controller, const QString &text,
                                            void (LocalProxyFormStore::*changed)())
{
    // This check also drops a stored password that arrives after disposeControllers, because
    // loadPassword writes through here.
    if (_disposed)
        return;
    shared::Action action;
    shared::assign(this, controller, text, changed);
}

void LocalProxyFormStore::setFocusedField(LocalProxyFormField field)
{
    if (_disposed)
        return;
    setFocus(field);
}

// Used by the form's own steps and by validation. Unlike setFocusedField it does not look at
// _disposed.
void LocalProxyFormStore::setFocus(LocalProxyFormField field)
{
    shared::Action action;
    shared::assign(this, _focusedField, field, &LocalProxyFormStore::focusedFieldChanged);
}

void LocalProxyFormStore::setIsCreating(bool value)
{
    shared::Action action;
    shared::assign(this, _isCreating, value, &LocalProxyFormStore::isCreatingChanged);
}

void LocalProxyFormStore::setNameError(const QString &value)
{
    shared::Action action;
    shared::assign(this, _nameError, value, &LocalProxyFormStore::nameErrorChanged);
}

void LocalProxyFormStore::setHostError(const QString &value)
{
    shared::Action action;
    shared::assign(this, _hostError, value, &LocalProxyFormStore::hostErrorChanged);
}

void LocalProxyFormStore::setPortError(const QString &value)
{
    shared::Action action;
    shared::assign(this, _portError, value, &LocalProxyFormStore::portErrorChanged);
}

void LocalProxyFormStore::setUsernameError(const QString &value)
{
    shared::Action action;
    shared::assign(this, _usernameError, value, &LocalProxyFormStore::usernameErrorChanged);
}

void LocalProxyFormStore::setPasswordError(const QString &value)
{
    shared::Action action;
    shared::assign(this, _passwordError, value, &LocalProxyFormStore::passwordErrorChanged);
}

// --- choices ---------------------------------------------------------------------------------

void LocalProxyFormStore::setProtocol(TypeProxyEnum protocol)
{
    shared::Action action;
    shared::assign(this, _protocol, protocol, &LocalProxyFormStore::protocolChanged);
    // Keeps basicHttp tied to http. With http and basicHttp chosen, a change to another protocol
    // moves the method to credentials; credentials, ipAddress and activeDirectory are left as they
    // are.
    if (protocol != TypeProxyEnum::http && _authenticationMethod == LocalProxyAuthenticationMethod::basicHttp)
        shared::assign(this, _authenticationMethod, LocalProxyAuthenticationMethod::credentials,
               &LocalProxyFormStore::authenticationMethodChanged);
}

void LocalProxyFormStore::setAuthenticationMethod(LocalProxyAuthenticationMethod method)
{
    shared::Action action;
    shared::assign(this, _authenticationMethod, method, &LocalProxyFormStore::authenticationMethodChanged);
    // The other half of the rule in setProtocol: here the method wins and the protocol follows.
    // Choosing basicHttp while another protocol is set ends with http and basicHttp.
    if (method == LocalProxyAuthenticationMethod::basicHttp)
        shared::assign(this, _protocol, TypeProxyEnum::http, &LocalProxyFormStore::protocolChanged);
    // Only the messages go. The typed user name and password stay in their fields, so switching
    // back to credentials finds them again, while buildRecord and passwordToSave leave them out of
    // an ipAddress save.
    if (method == LocalProxyAuthenticationMethod::ipAddress) {
        setUsernameError(QString());
        setPasswordError(QString());
    }
}

// After disposeControllers the text is dropped, but the message is still cleared. The same holds
// for the other four clear methods.
QString LocalProxyFormStore::clearNameError(const QString &text)
{
    shared::Action action;
    setNameControllerText(text);
    setNameError(QString());
    return _nameError;
}

QString LocalProxyFormStore::clearHostError(const QString &text)
{
    shared::Action action;
    setHostControllerText(text);
    setHostError(QString());
    return _hostError;
}

QString LocalProxyFormStore::clearPortError(const QString &text)
{
    shared::Action action;
    setPortControllerText(text);
    setPortError(QString());
    return _portError;
}

QString LocalProxyFormStore::clearUsernameError(const QString &text)
{
    shared::Action action;
    setUsernameControllerText(text);
    setUsernameError(QString());
    return _usernameError;
}

QString LocalProxyFormStore::clearPasswordError(const QString &text)
{
    shared::Action action;
    // Marked before the text changes and for every edit, an emptied field included: a user who
    // clears the password while the stored one is loading keeps the field empty.
    if (!_disposed)
        _passwordTyped = true;
    setPasswordControllerText(text);
    setPasswordError(QString());
    return _passwordError;
}

// --- focus -----------------------------------------------------------------------------------

void LocalProxyFormStore::focusHost()
{
    setFocus(LocalProxyFormField::host);
}

void LocalProxyFormStore::focusPort()
{
    setFocus(LocalProxyFormField::port);
}

void LocalProxyFormStore::unfocusPort()
{
    // The focus is taken away only while the port still holds it. If it has already moved on, say
    // to the host, a late call must not clear it there.
    if (_focusedField == LocalProxyFormField::port)
        setFocus(LocalProxyFormField::none);
}

void LocalProxyFormStore::focusPassword()
{
    setFocus(LocalProxyFormField::password);
}

void LocalProxyFormStore::unfocusPassword()
{
    // Same guard as in unfocusPort, for the password field.
    if (_focusedField == LocalProxyFormField::password)
        setFocus(LocalProxyFormField::none);
}

void LocalProxyFormStore::unfocusForm()
{
    setFocus(LocalProxyFormField::none);
}

// --- validation and save ---------------------------------------------------------------------

QString LocalProxyFormStore::validateHost(const QString &text) const
{
    // Emptiness is tested first so that a blank field gets the "required" message and not the one
    // about a malformed address. Callers pass trimmed text.
    if (text.isEmpty())
        return _l10n.pick(QStringLiteral("Обязательное поле"), QStringLiteral("Required field"));
    if (isValidProxyHost(text))
        return {};
    return _l10n.pick(QStringLiteral("Введите корректный IP-адрес или домен"),
                      QStringLiteral("Enter a valid IP address or domain"));
}

QString LocalProxyFormStore::validatePort(const QString &text) const
{
    if (text.isEmpty())
        return _l10n.pick(QStringLiteral("Обязательное поле"), QStringLiteral("Required field"));
    if (isValidProxyPort(text))
        return {};
    return _l10n.pick(QStringLiteral("Введите порт от 1 до 65535"), QStringLiteral("Enter a port from 1 to 65535"));
}

// Every message is set before the first error is looked for, so the user sees all problems in one
// pass, and an empty string clears a message left by an earlier attempt.
bool LocalProxyFormStore::validateLocalProxyForm()
{
    const QString required = _l10n.pick(QStringLiteral("Обязательное поле"), QStringLiteral("Required field"));
    const bool byAddress = _authenticationMethod == LocalProxyAuthenticationMethod::ipAddress;
    shared::Action action;
    setNameError(_nameController.trimmed().isEmpty() ? required : QString());
    setHostError(validateHost(_hostController.trimmed()));
    setPortError(validatePort(_portController.trimmed()));
    // The user name is trimmed, so blanks alone count as missing. With ipAddress both credential
    // messages are cleared whatever the fields hold.
    setUsernameError(byAddress || !_usernameController.trimmed().isEmpty() ? QString() : required);
    // The password is taken as typed: blanks alone are a password.
    setPasswordError(byAddress || !_passwordController.isEmpty() ? QString() : required);

    // The pairs hold references to the message members, so they must be read after the setters
    // above. The array's order decides which field gets the focus: with host and port both empty,
    // both show a message and the host is focused.
    const std::pair<const QString &, LocalProxyFormField> order[] = {
        {_nameError, LocalProxyFormField::name},
        {_hostError, LocalProxyFormField::host},
        {_portError, LocalProxyFormField::port},
        {_usernameError, LocalProxyFormField::username},
        {_passwordError, LocalProxyFormField::password},
    };
    for (const auto &[error, field] : order) {
        if (!error.isEmpty()) {
            setFocus(field);
            return false;
        }
    }
    return true;
}

// Expects fields that validateLocalProxyForm has accepted; it makes no checks of its own.
LocalProxyModel LocalProxyFormStore::buildRecord() const
{
    const bool byAddress = _authenticationMethod == LocalProxyAuthenticationMethod::ipAddress;
    // Local time with its offset, so the instant survives a change of time zone.
    const QString now = _clock->now().toLocalTime().toString(Qt::ISODateWithMs);
    LocalProxyModel record;
    record.name = _nameController.trimmed();
    record.host = _hostController.trimmed();
    // toLongLong gives 0 for text that is not a number, so validation has to come first. Comparing
    // the parsed number below also means that " 1080 " and "1080" are the same port.
    record.port = _portController.trimmed().toLongLong();
    record.protocol = _protocol;
    record.authenticationMethod = _authenticationMethod;
    record.username = byAddress ? QString() : _usernameController.trimmed();
    record.createdAt = now;
    record.updatedAt = now;
    if (_editingProxy) {
        // The ids tie the record to the one being edited and to its stored password. When adding,
        // they keep the model's defaults.
        record.localId = _editingProxy->localId;
        record.secretId = _editingProxy->secretId;
        // The exit address and country were learnt through the old server; another host or port
        // may leave elsewhere, so they are learnt again on the next connect.
        const bool sameServer = record.host == _editingProxy->host && record.port == _editingProxy->port;
        // Changing port 1080 to 1081 on the same host empties both values; changing only the name,
        // protocol or credentials keeps them.
        record.publicIp = sameServer ? _editingProxy->publicIp : QString();
        record.countryCode = sameServer ? _editingProxy->countryCode : QString();
        // An edit keeps the first creation time and moves only updatedAt. A record without a
        // creation time gets the current one.
        if (!_editingProxy->createdAt.isEmpty())
            record.createdAt = _editingProxy->createdAt;
    }
    return record;
}

QString LocalProxyFormStore::passwordToSave() const
{
    return _authenticationMethod == LocalProxyAuthenticationMethod::ipAddress ? QString() : _passwordController;
}

QCoro::Task<> LocalProxyFormStore::submitLocalProxyFormAsync()
{
    // Comes before validation, which may focus a field again. A field that already had the focus
    // is then set anew from none.
    unfocusForm();
    // This method can be chosen but not saved. It is turned away before validation, so no field
    // messages are set.
    if (_authenticationMethod == LocalProxyAuthenticationMethod::activeDirectory) {
        _navigation.navigation.showSnackBar(
            _l10n.pick(QStringLiteral("Интеграция с Active Directory пока не поддерживается"),
                       QStringLiteral("Active Directory integration is not supported yet")),
            3, SnackBarType::error);
        co_return;
    }
    if (!validateLocalProxyForm())
        co_return;
    // Checked after validation: a second press during a save still refreshes the messages but
    // starts no second save. Nothing is awaited between this check and the busy scope below, so
    // two presses cannot both slip through.
    if (_isCreating)
        co_return;

    QPointer<LocalProxyFormStore> self(this);
    shared::BusyScope creating(self, [this](bool value) { setIsCreating(value); });
    // The record, password and mode are taken before the await. Edits made during the save do not
    // alter what is stored, and these locals live in the coroutine's frame until the service has
    // finished.
    const LocalProxyModel record = buildRecord();
    const QString password = passwordToSave();
    const bool editing = isEditing();
    QPointer<ProxyService> service = _service;
    std::exception_ptr failure;
    try {
        // A service that has gone takes the same path as a failed save, so the user gets the error
        // message either way.
        if (!service)
            throw std::runtime_error("The proxy service is gone");
        if (editing)
            co_await service->updateLocalProxy(record, password);
        else
            co_await service->createLocalProxy(record, password);
    } catch (...) {
        // The exception is kept and handled after the block, so the check that the store still
        // exists comes first for success and failure alike.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Only success closes the form. After a failure the contents stay for another try.
    if (!failure) {
        closeLocalProxyForm();
        co_return;
    }
    // The message names what failed; the password is never part of it.
    shared::Log::e(shared::ErrorScope::describe(failure), QStringLiteral("save local proxy"));
    _navigation.navigation.showSnackBar(_l10n.pick(QStringLiteral("Что-то пошло не так. Попробуйте еще раз"),
                                                   QStringLiteral("Something went wrong. Please try again!")),
                                        3, SnackBarType::error);
}

void LocalProxyFormStore::submitLocalProxyForm()
{
    shared::spawn(submitLocalProxyFormAsync());
}

void LocalProxyFormStore::closeLocalProxyForm()
{
    // isDesktop carries the factory's inPanel. Popping the wrong navigator would leave the form
    // open and close some other page.
    if (_navigation.isDesktop)
        _navigation.panel.pop();
    else
        _navigation.navigation.pop();
}

void LocalProxyFormStore::disposeControllers()
{
    // Only sets the flag that setControllerText and setFocusedField check. A save already running
    // is not cancelled.
    _disposed = true;
}

} // namespace tervane::app

#include "moc_local_proxy_form_store.cpp"
