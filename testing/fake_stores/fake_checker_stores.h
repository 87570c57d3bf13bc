/*
 * Lets a test drive the checker and speed test pages without any network. A page starts a check,
 * which stores the entries it passed and raises a loading flag; the test then fills the result
 * list, calls publish(), and calls the matching finish method. The second store holds the
 * purchased proxies and a selection toggled by id. Both record the calls made on them.
 */
#pragma once

#include "app/logic/settings/settings_bloks.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"

#include <algorithm>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tervane::testing {

// The members of the settings state that the checker and speed test pages read and call, with the
// same names; set directly by a test, the calls recorded.
class FakeCheckerSettingsStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString checkProxyControllerText MEMBER checkProxyControllerText NOTIFY changed)
    Q_PROPERTY(bool isLoadingCheckProxy MEMBER isLoadingCheckProxy NOTIFY isLoadingCheckProxyChanged)
    Q_PROPERTY(bool isLoadingCheckSpeed MEMBER isLoadingCheckSpeed NOTIFY isLoadingCheckSpeedChanged)
    // Read-only: the results have no equality for a written property to compare.
    Q_PROPERTY(QList<tervane::domain::ProxyCheckResultModel> checkResultProxyList READ proxyResults NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::CheckResultSpeedModel> checkResultSpeedList READ speedResults NOTIFY changed)
public:
    using SettingsBloks = app::settings_bloks::SettingsBloks;

    QString checkProxyControllerText;
    // Each loading flag has its own signal, so publish() does not announce a change of it. A test
    // that assigns one directly must emit that signal too.
    bool isLoadingCheckProxy = false;
    bool isLoadingCheckSpeed = false;
    QList<domain::ProxyCheckResultModel> checkResultProxyList;
    QList<domain::CheckResultSpeedModel> checkResultSpeedList;
    // These two keep the argument of the last call only; an earlier check's entries are
    // overwritten.
    QList<domain::CheckProxyModel> checkedProxies;
    QList<domain::ProxyModel> measuredProxies;
    // "checkProxy", "checkSpeed", "open:<location>:<block>", "clearResultCheckProxy".
    QStringList calls;

    // The view gets the list by value, so it sees new results only after changed() makes it read
    // the property again.
    [[nodiscard]] QList<domain::ProxyCheckResultModel> proxyResults() const { return checkResultProxyList; }
    [[nodiscard]] QList<domain::CheckResultSpeedModel> speedResults() const { return checkResultSpeedList; }
    void publish() { Q_EMIT changed(); }
    void finishCheckProxy()
    {
        // The results are not touched here. Fill and publish them first if the page reads them at
        // the moment loading ends.
        isLoadingCheckProxy = false;
        Q_EMIT isLoadingCheckProxyChanged();
    }
    void finishCheckSpeed()
    {
        isLoadingCheckSpeed = false;
        Q_EMIT isLoadingCheckSpeedChanged();
    }

    Q_INVOKABLE void checkProxy(const QList<tervane::domain::CheckProxyModel> &entries)
    {
        calls << QStringLiteral("checkProxy");
        // The entries and the flag are set before the signal, so a handler that runs during the
        // emit already sees both.
        checkedProxies = entries;
        isLoadingCheckProxy = true;
        Q_EMIT isLoadingCheckProxyChanged();
    }
    Q_INVOKABLE void checkSpeed(const QList<tervane::domain::ProxyModel> &proxies)
    {
        calls << QStringLiteral("checkSpeed");
        measuredProxies = proxies;
        isLoadingCheckSpeed = true;
        Q_EMIT isLoadingCheckSpeedChanged();
    }
    Q_INVOKABLE void openSelectedBlocks(const QString &location, tervane::app::settings_bloks::SettingsBloks block)
    {
        // Both values go into one arg() call, so a location that itself contains "%2" is not
        // substituted again.
        calls << QStringLiteral("open:%1:%2").arg(location, shared::enumName(block));
    }
    Q_INVOKABLE void clearResultCheckProxy()
    {
        calls << QStringLiteral("clearResultCheckProxy");
        // Only the proxy results go; the speed results and the loading flags stay.
        checkResultProxyList.clear();
        publish();
    }

Q_SIGNALS:
    void changed();
    void isLoadingCheckProxyChanged();
    void isLoadingCheckSpeedChanged();
};

// The proxy state's purchased list and the selection the speed test shares with the bulk actions.
class FakeSpeedProxyStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::domain::ProxyModel> proxyList MEMBER proxyList NOTIFY changed)
    Q_PROPERTY(bool isInitProxy MEMBER isInitProxy NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::ProxyModel> selectedProxyList MEMBER selectedProxyList NOTIFY changed)
public:
    QList<domain::ProxyModel> proxyList;
    bool isInitProxy = false;
    QList<domain::ProxyModel> selectedProxyList;
    QStringList calls;

    void publish() { Q_EMIT changed(); }

    // Adds the proxy, or removes it when one with its id is selected, as the store does.
    Q_INVOKABLE void changeSelectedProxyList(const tervane::domain::ProxyModel &proxy)
    {
        calls << QStringLiteral("changeSelected:%1").arg(proxy.id);
        // Only the id is compared, so a newer copy of a selected proxy still removes the old one.
        // With 1 and 2 selected, passing 1 leaves 2; passing 1 again appends it, giving 2, 1.
        const auto found = std::find_if(selectedProxyList.begin(), selectedProxyList.end(),
                                        [&proxy](const domain::ProxyModel &p) { return p.id == proxy.id; });
        if (found != selectedProxyList.end())
            selectedProxyList.erase(found);
        else
            selectedProxyList.append(proxy);
        publish();
    }
    Q_INVOKABLE void clearSelectedProxyList()
    {
        calls << QStringLiteral("clearSelected");
        // proxyList is kept, and clearing an empty selection is still recorded and announced.
        selectedProxyList.clear();
        publish();
    }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
