/*
 * Carries out the edits made on the proxy screens and tells listeners what is selected, being
 * edited or on its way. Methods that send a change copy the service pointer, raise a busy flag
 * where the edit has one, wait for the service, and check that the object still exists before they
 * touch it again. The target's id is read before that wait, so opening another proxy meanwhile
 * does not redirect the change. Notes use a generation number to disown old answers, while
 * renewals queue on a shared chain.
 */
#include "app/logic/proxy/proxy_edits.h"

#include "app/logic/proxy/proxy_service.h"
#include "shared/logging/log.h"
#include "shared/reactive/action.h"
#include "shared/reactive/busy_scope.h"

namespace tervane::app {

using domain::ProxyModel;

ProxyEdits::ProxyEdits(ProxyService *service, std::function<QCoro::Task<>()> updateBalance, QObject *parent)
    : QObject(parent)
    , _service(service)
    , _updateBalance(std::move(updateBalance))
{
}

// The field is written before the signal is announced, so a listener that reads the getter sees
// the new value. An unchanged value announces nothing.
void ProxyEdits::setFlag(bool &field, bool value, void (ProxyEdits::*changed)())
{
    if (field == value)
        return;
    field = value;
    shared::notify(this, changed);
}

// --- bulk selection ------------------------------------------------------------------------

void ProxyEdits::toggleSelected(const ProxyModel &proxy)
{
    shared::Action action;
    // The list size tells whether the id was in: with ids 3 and 7 selected, toggling 7 shrinks the
    // list to 3 alone, and toggling 7 again removes nothing, so it is appended. Matching is by id,
    // so a copy with other fields changed still counts as the same proxy.
    const auto before = _selected.size();
    _selected.removeIf([&proxy](const ProxyModel &item) { return item.id == proxy.id; });
    if (_selected.size() == before)
        _selected.append(proxy);
    shared::notify(this, &ProxyEdits::selectedChanged);
}

void ProxyEdits::selectAll(const ProxyList &proxies)
{
    shared::Action action;
    _selected = proxies;
    shared::notify(this, &ProxyEdits::selectedChanged);
}

void ProxyEdits::clearSelected()
{
    if (_selected.isEmpty())
        return;
    shared::Action action;
    _selected.clear();
    shared::notify(this, &ProxyEdits::selectedChanged);
}

// --- detail proxy and notes ----------------------------------------------------------------

void ProxyEdits::setDetailProxy(const ProxyModel &proxy)
{
    shared::Action action;
    // Notes being edited belong to the proxy they were opened for.
    endNotesEditor();
    setFlag(_isEditingNotes, false, &ProxyEdits::isEditingNotesChanged);
    setNotesText(QString());
    _detailProxySeed = proxy;
    // At once: what follows the detail proxy is announced in this same action.
    Q_EMIT detailProxySet();
}

ProxyModel ProxyEdits::detailProxy() const
{
    // Id 0 is never looked up in the list, so a default or unsaved seed comes back as it was set.
    // Otherwise a reloaded list shows through here without setDetailProxy being called again.
    if (_detailProxySeed.id == 0 || !_service)
        return _detailProxySeed;
    for (const auto &proxy : _service->proxyList()) {
        if (proxy.id == _detailProxySeed.id)
            return proxy;
    }
    return _detailProxySeed;
}

void ProxyEdits::setNotesText(const QString &text)
{
    if (_notesText == text)
        return;
    shared::Action action;
    _notesText = text;
    shared::notify(this, &ProxyEdits::notesTextChanged);
}

void ProxyEdits::endNotesEditor()
{
    // A save still on its way belongs to the editor that sent it: it leaves this one alone.
    ++_notesEditorGeneration;
    setFlag(_isSavingNotes, false, &ProxyEdits::isSavingNotesChanged);
}

// Both directions start a new editor generation. A save sent at generation 4 finds 5 when its
// answer comes and leaves the flags alone.
void ProxyEdits::toggleEditingNotes()
{
    shared::Action action;
    endNotesEditor();
    // The text is filled only on opening, and before the flag flips, so the editor appears with
    // the proxy's current comment. Closing keeps the typed text until the next opening or another
    // detail proxy replaces it.
    if (!_isEditingNotes)
        setNotesText(detailProxy().comment);
    setFlag(_isEditingNotes, !_isEditingNotes, &ProxyEdits::isEditingNotesChanged);
}

QCoro::Task<bool> ProxyEdits::saveNotes()
{
    QPointer<ProxyEdits> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    // Text, id and generation are fixed before the wait, because the user may type on, leave the
    // editor or open another proxy while the save runs.
    const QString text = _notesText;
    const qint64 id = detailProxy().id;
    const quint64 editor = _notesEditorGeneration;
    {
        shared::Action action;
        setFlag(_isSavingNotes, true, &ProxyEdits::isSavingNotesChanged);
    }
    const bool saved = co_await service->changeNotes(text, id);
    // The object is tested first, since the other two conditions read its members. The caller
    // still gets the server's result even when the editor has moved on.
    if (!self || _isDisposed || editor != _notesEditorGeneration)
        co_return saved;
    shared::Action action;
    setFlag(_isSavingNotes, false, &ProxyEdits::isSavingNotesChanged);
    // A failed save leaves the editor open with its text, so the user can try again.
    if (saved)
        setFlag(_isEditingNotes, false, &ProxyEdits::isEditingNotesChanged);
    co_return saved;
}

// --- tags and allowed addresses ------------------------------------------------------------

QCoro::Task<> ProxyEdits::putTags(QList<domain::TagsModel> tags)
{
    QPointer<ProxyEdits> self(this);
    const QPointer<ProxyService> service = _service;
    // putTags and deleteTag share this flag, so either one turns the other away while it runs.
    // Allowed addresses have their own flag and can be saved at the same time as tags.
    if (!service || _isSavingTags)
        co_return;
    shared::BusyScope saving(self, [this](bool value) { setFlag(_isSavingTags, value, &ProxyEdits::isSavingTagsChanged); });
    co_await service->putTags(tags, detailProxy().id);
}

QCoro::Task<bool> ProxyEdits::deleteTag(domain::TagsModel tag)
{
    QPointer<ProxyEdits> self(this);
    const QPointer<ProxyService> service = _service;
    // False also stands for a deletion that was not sent because another tag change is running.
    if (!service || _isSavingTags)
        co_return false;
    shared::BusyScope saving(self, [this](bool value) { setFlag(_isSavingTags, value, &ProxyEdits::isSavingTagsChanged); });
    co_return co_await service->deleteTag(tag, detailProxy().id);
}

QCoro::Task<> ProxyEdits::putAccessips(QList<domain::AccessIpModel> addresses)
{
    QPointer<ProxyEdits> self(this);
    const QPointer<ProxyService> service = _service;
    // Guards both changes to the allowed addresses, adding and deleting alike; a call that comes
    // while one runs is dropped, not queued.
    if (!service || _isSavingAccessips)
        co_return;
    shared::BusyScope saving(self, [this](bool value) {
        setFlag(_isSavingAccessips, value, &ProxyEdits::isSavingAccessipsChanged);
    });
    co_await service->putAccessips(addresses, detailProxy().id);
}

QCoro::Task<bool> ProxyEdits::deleteAccessip(domain::AccessIpModel address)
{
    QPointer<ProxyEdits> self(this);
    const QPointer<ProxyService> service = _service;
    if (!service || _isSavingAccessips)
        co_return false;
    shared::BusyScope saving(self, [this](bool value) {
        setFlag(_isSavingAccessips, value, &ProxyEdits::isSavingAccessipsChanged);
    });
    co_return co_await service->deleteAccessip(address, detailProxy().id);
}

// --- renewals ------------------------------------------------------------------------------

void ProxyEdits::countRenewal(bool starting)
{
    // Only the steps between 0 and 1 are announced. With two overlapping renewals the count goes
    // 0, 1, 2, 1, 0, and the signal fires on the first and the last step.
    const bool wasRenewing = isRenewing();
    _renewals += starting ? 1 : -1;
    if (isRenewing() != wasRenewing) {
        shared::Action action;
        shared::notify(this, &ProxyEdits::isRenewingChanged);
    }
}

QCoro::Task<bool> ProxyEdits::renew(ProxyList proxies, qint64 period)
{
    QPointer<ProxyEdits> self(this);
    // A renewal of nothing is refused; the screens offer none.
    if (!_service || proxies.isEmpty()) {
        shared::Log::w(QStringLiteral("A renewal without proxies was refused"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    // The request is built before the wait for a turn, so it holds the proxies chosen at the call,
    // whatever is selected later.
    shared::Json ids = shared::Json::array();
    for (const auto &proxy : proxies)
        ids.push_back(proxy.id);
    shared::Json body = shared::Json::object();
    body["selected_ids"] = ids;
    body["filters"] = shared::Json::object();
    body["period"] = period;
    body["coupon"] = "string";
    body["provisional_amount"] = 0;
    // Taken before the first wait: the edits may be gone (signed out) when the renewal ends.
    const auto updateBalance = _updateBalance;
    // Busy from the request on, while it waits for its turn too; lowered however the renewal
    // ends (a failed balance update included), unless the edits are gone. Declared before the
    // turn, so the next renewal has counted itself busy before this one lets go.
    shared::BusyScope renewing(self, [this](bool starting) { countRenewal(starting); });
    // The chain is opened once and kept; a new one for each renewal would leave nothing to queue
    // behind.
    if (!_renewalChain)
        _renewalChain = tessel::singbox::ExclusiveTurn::openChain();
    // One charge at a time: a second renewal waits for the first (and its balance update).
    tessel::singbox::ExclusiveTurn turn(_renewalChain);
    co_await turn.previous();
    // The wait may have lasted a whole earlier renewal, so everything is checked again before any
    // charge is sent.
    if (!self || _isDisposed) {
        shared::Log::w(QStringLiteral("A waiting renewal was dropped: the session ended"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    const bool renewed = co_await service->renewProxies(body);
    // The balance is reloaded only after a successful renewal, and the turn is held until that
    // ends. The result returned is that of the renewal.
    if (renewed && self && updateBalance)
        co_await updateBalance();
    co_return renewed;
}

// Raises no busy flag and takes no turn on the renewal chain, so isRenewing says nothing about it.
QCoro::Task<bool> ProxyEdits::setAutoRenewal(ProxyList proxies, qint64 period)
{
    const QPointer<ProxyService> service = _service;
    if (!service)
        co_return false;
    if (proxies.isEmpty()) {
        shared::Log::w(QStringLiteral("An auto-renewal without proxies was refused"), QStringLiteral("ProxyStore"));
        co_return false;
    }
    QList<qint64> ids;
    for (const auto &proxy : proxies)
        ids << proxy.id;
    co_return co_await service->autorenew(ids, period);
}

} // namespace tervane::app
