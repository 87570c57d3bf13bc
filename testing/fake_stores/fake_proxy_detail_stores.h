/*
 * Backs the proxy details, notes and local-proxy form screens with three in-memory stores. Views
 * call the actions, which are recorded and, where a screen needs it, change the state at once.
 * Work that would take time stays open: saving notes and checking a proxy leave a busy flag
 * raised, and a chip's removal waits in a list until the test answers it. The form store also
 * keeps protocol and authentication method consistent with each other.
 */
#pragma once

#include "app/logic/proxy/local_proxy_form_store.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/tags_model.h"
#include "domain/enums/domain_enums.h"
#include "shared/enums/shared_enums.h"
#include "testing/fake_stores/fake_navigation.h"

#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace tervane::testing {

// The members of the proxy state that the details and notes screens read and call, with the
// same names; set directly by a test, the calls recorded.
class FakeProxyDetailStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::domain::ProxyModel detailProxy MEMBER detailProxy NOTIFY changed)
    Q_PROPERTY(bool isEditingNotes MEMBER isEditingNotes NOTIFY changed)
    Q_PROPERTY(bool isSavingNotes MEMBER isSavingNotes NOTIFY changed)
    Q_PROPERTY(QString notesText MEMBER notesText NOTIFY changed)
    Q_PROPERTY(tervane::shared::TypeProxyEnum detailProtocol MEMBER protocol NOTIFY changed)
    Q_PROPERTY(QDateTime now MEMBER now NOTIFY changed)
public:
    // `now` is the store's minute clock: the test's clock time.
    explicit FakeProxyDetailStore(QDateTime now = {})
        : now(std::move(now))
    {
    }

    domain::ProxyModel detailProxy;
    bool isEditingNotes = false;
    bool isSavingNotes = false;
    QString notesText;
    // Views see this field under another name, detailProtocol.
    shared::TypeProxyEnum protocol = shared::TypeProxyEnum::http;
    // Without a constructor argument this is an invalid date, so a test of anything that depends
    // on time must pass one. It does not advance by itself.
    QDateTime now;

    // "toggleIsEditingNotes", "saveNotes:<text>", "autoRenewal:<id>:<days>", "putTags:<ids>",
    // "putAccessips:<ids>", "deleteTag:<id>", "deleteAccessip:<id>".
    QStringList calls;
    // The chips whose removal the test answers later by removeFinished.
    QList<std::pair<int, qint64>> pendingRemovals;

    void publish() { Q_EMIT changed(); }
    void removeFinished(int kind, qint64 id, bool removed)
    {
        // The id travels as text because a JavaScript number cannot hold every qint64 above 2^53
        // exactly. The entry in pendingRemovals and the chip in detailProxy both stay; the test
        // takes them out if it needs to.
        Q_EMIT chipRemoveFinished(kind, QString::number(id), removed);
    }

    Q_INVOKABLE void toggleIsEditingNotes()
    {
        calls << QStringLiteral("toggleIsEditingNotes");
        // The saved comment is loaded only on entering edit mode and before the flag flips, so the
        // editor opens with it. Leaving keeps the typed text in notesText, but the next entry
        // overwrites it.
        if (!isEditingNotes)
            notesText = detailProxy.comment;
        isEditingNotes = !isEditingNotes;
        publish();
    }
    Q_INVOKABLE void saveNotes()
    {
        calls << QStringLiteral("saveNotes:") + notesText;
        // The flag stays up until the test lowers it and calls publish(). The proxy's comment is
        // not updated here.
        isSavingNotes = true;
        publish();
    }
    Q_INVOKABLE void setAutoRenewal(const QList<tervane::domain::ProxyModel> &proxies, qint64 period)
    {
        // One record per proxy: ids 4 and 7 with a period of 30 give "autoRenewal:4:30" and
        // "autoRenewal:7:30". An empty list records nothing, so such a call leaves no trace.
        for (const auto &proxy : proxies)
            calls << QStringLiteral("autoRenewal:%1:%2").arg(proxy.id).arg(period);
    }
    Q_INVOKABLE void putTags(const QList<tervane::domain::TagsModel> &tags)
    {
        // The whole set becomes one record in the order given: tags 3 and 5 give "putTags:3,5". An
        // empty list still records "putTags:", so removing all tags can be told from no call.
        // detailProxy is not changed.
        QStringList ids;
        for (const auto &tag : tags)
            ids << QString::number(tag.id);
        calls << QStringLiteral("putTags:%1").arg(ids.join(u','));
    }
    Q_INVOKABLE void putAccessips(const QList<tervane::domain::AccessIpModel> &addresses)
    {
        QStringList ids;
        for (const auto &address : addresses)
            ids << QString::number(address.id);
        calls << QStringLiteral("putAccessips:%1").arg(ids.join(u','));
    }
    Q_INVOKABLE void deleteTag(const tervane::domain::TagsModel &tag)
    {
        calls << QStringLiteral("deleteTag:%1").arg(tag.id);
        // Kind 0 marks a tag. The chip stays in detailProxy while the removal is pending.
        pendingRemovals.append({0, tag.id});
    }
    Q_INVOKABLE void deleteAccessip(const tervane::domain::AccessIpModel &address)
    {
        calls << QStringLiteral("deleteAccessip:%1").arg(address.id);
        // Kind 1 marks an address, which keeps it apart from a tag with the same id. The test
        // passes the same kind to removeFinished().
        pendingRemovals.append({1, address.id});
    }

Q_SIGNALS:
    void changed();
    void chipRemoveFinished(int kind, const QString &id, bool removed);
};

// The settings state's checker flag and tag and address searches.
class FakeSettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoadingCheckProxy MEMBER isLoadingCheckProxy NOTIFY isLoadingCheckProxyChanged)
    Q_PROPERTY(QList<tervane::domain::TagsModel> searchTags MEMBER searchTags NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::AccessIpModel> searchAccessips MEMBER searchAccessips NOTIFY changed)
public:
    bool isLoadingCheckProxy = false;
    // There is no publish() in this store: after filling either search list, a test emits
    // changed() itself.
    QList<domain::TagsModel> searchTags;
    QList<domain::AccessIpModel> searchAccessips;
    QList<domain::CheckProxyModel> checked;
    // "searchTags:<query>", "searchAccessip:<query>", "checkProxy".
    QStringList calls;

    void setLoading(bool loading)
    {
        // The signal goes out even when the value is the same as before.
        isLoadingCheckProxy = loading;
        Q_EMIT isLoadingCheckProxyChanged();
    }

    // The two searches only record the query; the lists keep what the test put there, whatever was
    // asked.
    Q_INVOKABLE void setSearchTags(const QString &query) { calls << QStringLiteral("searchTags:") + query; }
    Q_INVOKABLE void setSearchAccessip(const QString &query) { calls << QStringLiteral("searchAccessip:") + query; }
    Q_INVOKABLE void checkProxy(const QList<tervane::domain::CheckProxyModel> &entries)
    {
        calls << QStringLiteral("checkProxy");
        // Stored before setLoading(), so a handler of the signal already finds the entries. The
        // flag then stays up until the test calls setLoading(false).
        checked = entries;
        setLoading(true);
    }

Q_SIGNALS:
    void changed();
    void isLoadingCheckProxyChanged();
};

// The members of the local-proxy form's state that its screen reads and calls.
class FakeLocalProxyFormStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(tervane::shared::TypeProxyEnum protocol MEMBER protocol NOTIFY changed)
    Q_PROPERTY(tervane::domain::LocalProxyAuthenticationMethod authenticationMethod MEMBER authenticationMethod NOTIFY
                   changed)
    Q_PROPERTY(QString nameError MEMBER nameError NOTIFY changed)
    Q_PROPERTY(QString hostError MEMBER hostError NOTIFY changed)
    Q_PROPERTY(QString portError MEMBER portError NOTIFY changed)
    Q_PROPERTY(QString usernameError MEMBER usernameError NOTIFY changed)
    Q_PROPERTY(QString passwordError MEMBER passwordError NOTIFY changed)
    Q_PROPERTY(bool isCreating MEMBER isCreating NOTIFY changed)
    Q_PROPERTY(bool isEditing MEMBER isEditing NOTIFY changed)
    Q_PROPERTY(QString nameControllerText MEMBER nameControllerText NOTIFY changed)
    Q_PROPERTY(QString hostControllerText MEMBER hostControllerText NOTIFY changed)
    Q_PROPERTY(QString portControllerText MEMBER portControllerText NOTIFY changed)
    Q_PROPERTY(QString usernameControllerText MEMBER usernameControllerText NOTIFY changed)
    Q_PROPERTY(QString passwordControllerText MEMBER passwordControllerText NOTIFY changed)
    Q_PROPERTY(tervane::app::local_proxy_form::LocalProxyFormField focusedField MEMBER focusedField NOTIFY
                   focusedFieldChanged)
public:
    using Method = domain::LocalProxyAuthenticationMethod;

    shared::TypeProxyEnum protocol = shared::TypeProxyEnum::http;
    Method authenticationMethod = Method::credentials;
    QString nameError;
    QString hostError;
    QString portError;
    QString usernameError;
    QString passwordError;
    bool isCreating = false;
    bool isEditing = false;
    QString nameControllerText;
    QString hostControllerText;
    QString portControllerText;
    QString usernameControllerText;
    QString passwordControllerText;
    // This field has its own signal, and the focus methods below only record their calls. To move
    // the focus, a test sets the field and emits focusedFieldChanged().
    app::LocalProxyFormField focusedField = app::LocalProxyFormField::none;
    QStringList calls;

    void publish() { Q_EMIT changed(); }

    // The coupling of the real store: basic HTTP implies HTTP, another protocol drops it.
    Q_INVOKABLE void setProtocol(tervane::shared::TypeProxyEnum value)
    {
        calls << QStringLiteral("setProtocol:") + shared::label(value);
        // Both fields are settled before the single publish(), so no view sees basic HTTP paired
        // with another protocol. Leaving HTTP while basicHttp is chosen falls back to credentials;
        // any other method is kept.
        protocol = value;
        if (value != shared::TypeProxyEnum::http && authenticationMethod == Method::basicHttp)
            authenticationMethod = Method::credentials;
        publish();
    }
    Q_INVOKABLE void setAuthenticationMethod(tervane::domain::LocalProxyAuthenticationMethod method)
    {
        calls << QStringLiteral("setAuthenticationMethod:%1").arg(static_cast<int>(method));
        // The same rule from the other side: choosing basicHttp forces the protocol to HTTP, and
        // other methods leave it alone. Assigning the fields directly skips this coupling, so a
        // test that does so must keep the pair valid.
        authenticationMethod = method;
        if (method == Method::basicHttp)
            protocol = shared::TypeProxyEnum::http;
        publish();
    }
    // Despite the names, these five also store the typed text. Each hands its own text and error
    // fields to edit().
    Q_INVOKABLE QString clearNameError(const QString &text) { return edit(nameControllerText, nameError, text, "name"); }
    Q_INVOKABLE QString clearHostError(const QString &text) { return edit(hostControllerText, hostError, text, "host"); }
    Q_INVOKABLE QString clearPortError(const QString &text) { return edit(portControllerText, portError, text, "port"); }
    Q_INVOKABLE QString clearUsernameError(const QString &text)
    {
        return edit(usernameControllerText, usernameError, text, "username");
    }
    Q_INVOKABLE QString clearPasswordError(const QString &text)
    {
        return edit(passwordControllerText, passwordError, text, "password");
    }
    // From here to disposeControllers() the calls are only recorded. Errors, isCreating and the
    // text fields change only when a test sets them, so submitting an empty form raises no error.
    Q_INVOKABLE void submitLocalProxyForm() { calls << QStringLiteral("submit"); }
    Q_INVOKABLE void focusHost() { calls << QStringLiteral("focusHost"); }
    Q_INVOKABLE void focusPort() { calls << QStringLiteral("focusPort"); }
    Q_INVOKABLE void unfocusPort() { calls << QStringLiteral("unfocusPort"); }
    Q_INVOKABLE void focusPassword() { calls << QStringLiteral("focusPassword"); }
    Q_INVOKABLE void unfocusPassword() { calls << QStringLiteral("unfocusPassword"); }
    Q_INVOKABLE void unfocusForm() { calls << QStringLiteral("unfocusForm"); }
    Q_INVOKABLE void closeLocalProxyForm() { calls << QStringLiteral("close"); }
    Q_INVOKABLE void disposeControllers() { calls << QStringLiteral("dispose"); }

Q_SIGNALS:
    void changed();
    void focusedFieldChanged();

private:
    // The two references pick which field pair is changed, so the pair and the field name passed
    // must belong together; a mismatch would compile and record the wrong name.
    QString edit(QString &controller, QString &error, const QString &text, const char *field)
    {
        // Typed text goes into the same arg() call as the field name, so a "%1" typed by the user
        // stays as it is. Typing "ab" as the host gives "edit:host:ab".
        calls << QStringLiteral("edit:%1:%2").arg(QLatin1String(field), text);
        controller = text;
        // Any edit drops the error without checking the new text, and the other fields' errors
        // stay.
        error.clear();
        publish();
        // The result is an empty string for every input; the error itself is read from its
        // property.
        return {};
    }
};

} // namespace tervane::testing
