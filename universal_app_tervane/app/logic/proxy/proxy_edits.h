#pragma once

#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"
#include "tessel_singbox_client/platform/async/exclusive_turn.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace tervane::app {

class ProxyService;

// The edits the proxy screens make to purchased proxies on the server: the bulk selection with
// its renewals and auto-renewal, and the detail proxy with its notes, tags and allowed addresses.
// Each change goes through ProxyService; the flags here say what is on its way.
class ProxyEdits : public QObject {
    Q_OBJECT
public:
    using ProxyList = QList<domain::ProxyModel>;

    // `updateBalance` reloads the balance after a renewal.
    ProxyEdits(ProxyService *service, std::function<QCoro::Task<>()> updateBalance, QObject *parent = nullptr);

    // --- bulk selection ---
    [[nodiscard]] const ProxyList &selected() const { return _selected; }
    // Adds the proxy, or takes it out when it is in.
    void toggleSelected(const domain::ProxyModel &proxy);
    void selectAll(const ProxyList &proxies);
    void clearSelected();

    // --- detail proxy and notes ---
    // The proxy as the service's list has it now, else as it was set.
    [[nodiscard]] domain::ProxyModel detailProxy() const;
    // Another proxy's page opens out of edit mode, with nothing typed for the one before.
    void setDetailProxy(const domain::ProxyModel &proxy);
    [[nodiscard]] bool isEditingNotes() const { return _isEditingNotes; }
    [[nodiscard]] bool isSavingNotes() const { return _isSavingNotes; }
    [[nodiscard]] const QString &notesText() const { return _notesText; }
    void setNotesText(const QString &text);
    void toggleEditingNotes();
    QCoro::Task<bool> saveNotes();

    // --- tags and allowed addresses: one change of a kind at a time ---
    [[nodiscard]] bool isSavingTags() const { return _isSavingTags; }
    [[nodiscard]] bool isSavingAccessips() const { return _isSavingAccessips; }
    QCoro::Task<> putTags(QList<domain::TagsModel> tags);
    QCoro::Task<bool> deleteTag(domain::TagsModel tag);
    QCoro::Task<> putAccessips(QList<domain::AccessIpModel> addresses);
    QCoro::Task<bool> deleteAccessip(domain::AccessIpModel address);

    // --- renewals ---
    // A renewal (with the balance update after it) is running or waiting for its turn.
    [[nodiscard]] bool isRenewing() const { return _renewals > 0; }
    // One renewal at a time: a second waits for the first. None of no proxies, nor one still
    // waiting when the edits end.
    QCoro::Task<bool> renew(ProxyList proxies, qint64 period);
    // Auto-renewal of no proxies is refused: the bulk request with no ids could read as every proxy.
    QCoro::Task<bool> setAutoRenewal(ProxyList proxies, qint64 period);

    // Ends the edits: an answer still on its way changes no flag.
    void dispose() { _isDisposed = true; }

Q_SIGNALS:
    void selectedChanged();
    // The proxy the detail page was opened for; detailProxy also follows the service's list.
    void detailProxySet();
    void isEditingNotesChanged();
    void isSavingNotesChanged();
    void notesTextChanged();
    void isSavingTagsChanged();
    void isSavingAccessipsChanged();
    void isRenewingChanged();

private:
    void setFlag(bool &field, bool value, void (ProxyEdits::*changed)());
    // The notes editor on screen is left or opened anew: a save it sent no longer touches it.
    void endNotesEditor();
    // One renewal more (starting) or fewer; announces isRenewing when it flips.
    void countRenewal(bool starting);

    QPointer<ProxyService> _service;
    std::function<QCoro::Task<>()> _updateBalance;
    bool _isDisposed = false;
    ProxyList _selected;
    domain::ProxyModel _detailProxySeed;
    bool _isEditingNotes = false;
    bool _isSavingNotes = false;
    QString _notesText;
    // Moved on whenever the notes editor is left or opened anew.
    quint64 _notesEditorGeneration = 0;
    bool _isSavingTags = false;
    bool _isSavingAccessips = false;
    // Renewals running or waiting; each takes its turn on the chain.
    int _renewals = 0;
    std::shared_ptr<tessel::singbox::ExclusiveTurn::Chain> _renewalChain;
};

} // namespace tervane::app
