/*
 * Gives the developer views switches, mock endpoint data and a log list that live only in memory.
 * The switch, reset and clear actions change the fields at once and emit changed(). Saving takes
 * two steps: the view's call is only recorded, and the test later answers it through finishSave().
 * Log polling is recorded but produces nothing, so a test fills logs and calls publish().
 */
#pragma once

#include "testing/fake_stores/fake_logo_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tervane::testing {

// The members of the developer store that the developer views read and call, with the same names;
// set directly by a test, the calls recorded.
class FakeDebugStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled MEMBER isEnabled NOTIFY changed)
    Q_PROPERTY(bool isSingBoxLogsEnabled MEMBER isSingBoxLogsEnabled NOTIFY changed)
    Q_PROPERTY(bool useMockEndpoint MEMBER useMockEndpoint NOTIFY changed)
    Q_PROPERTY(QString mockIp MEMBER mockIp NOTIFY changed)
    Q_PROPERTY(qint64 mockPortHttp MEMBER mockPortHttp NOTIFY changed)
    Q_PROPERTY(qint64 mockPortSocks5 MEMBER mockPortSocks5 NOTIFY changed)
    Q_PROPERTY(QString mockUsername MEMBER mockUsername NOTIFY changed)
    Q_PROPERTY(QString mockPassword MEMBER mockPassword NOTIFY changed)
    Q_PROPERTY(QStringList logs MEMBER logs NOTIFY changed)
    Q_PROPERTY(QString logsText READ logsText NOTIFY changed)
public:
    bool isEnabled = false;
    bool isSingBoxLogsEnabled = true;
    bool useMockEndpoint = false;
    // The address, user name and password differ from the ones resetMockToDefaults() sets, so a
    // test can see that a reset took place. The two ports are the same in both.
    QString mockIp = QStringLiteral("192.0.2.10");
    qint64 mockPortHttp = 63072;
    qint64 mockPortSocks5 = 63073;
    QString mockUsername = QStringLiteral("mockuser");
    QString mockPassword = QStringLiteral("mockpass");
    QStringList logs;
    // "setVpnCore", "isEnabled:true", "singBox:false", "save:<ip>|<password>|<http>|<socks5>|<user>", "reset",
    // "toggleUseMock", "startPolling", "stopPolling", "clearLogs".
    QStringList calls;

    void publish() { Q_EMIT changed(); }
    // Built from logs on each read, so it needs no update of its own: "a" and "b" give two lines,
    // and an empty list gives empty text.
    [[nodiscard]] QString logsText() const { return logs.join(QLatin1Char('\n')); }

    // The object is not kept or used; only the fact of the call is recorded.
    Q_INVOKABLE void setVpnCoreFrom(QObject *) { calls << QStringLiteral("setVpnCore"); }
    Q_INVOKABLE void updateIsEnabled(bool value)
    {
        calls << QStringLiteral("isEnabled:%1").arg(value ? u"true" : u"false");
        isEnabled = value;
        publish();
    }
    Q_INVOKABLE void updateSingBoxLogsEnabled(bool value)
    {
        calls << QStringLiteral("singBox:%1").arg(value ? u"true" : u"false");
        isSingBoxLogsEnabled = value;
        publish();
    }
    Q_INVOKABLE void saveMockData(const QString &ip, const QString &password, const QString &portHttp,
                                  const QString &portSocks5, const QString &username)
    {
        // The mock fields keep their old values. All five parameters are strings, so swapped
        // arguments would still compile; the record shows them in the order received, with the
        // password second and the user name last.
        calls << QStringLiteral("save:") + QStringList{ip, password, portHttp, portSocks5, username}.join(u'|');
    }
    // Ends the write that saveMockData started, as the real store reports it.
    void finishSave(bool written)
    {
        // Only the outcome is signalled. A test that expects the saved values in the properties
        // sets them itself and calls publish().
        if (written)
            Q_EMIT mockDataSaved();
        else
            Q_EMIT mockDataNotSaved();
    }
    // Sets the defaults at once, as the store does before it persists them.
    Q_INVOKABLE void resetMockToDefaults()
    {
        calls << QStringLiteral("reset");
        mockIp = QStringLiteral("192.0.2.1");
        mockPortHttp = 63072;
        mockPortSocks5 = 63073;
        mockUsername = QStringLiteral("defaultu");
        mockPassword = QStringLiteral("defaultp");
        publish();
    }
    Q_INVOKABLE void toggleUseMock()
    {
        calls << QStringLiteral("toggleUseMock");
        // Flips the current value, so two calls bring back the first state.
        useMockEndpoint = !useMockEndpoint;
        publish();
    }
    Q_INVOKABLE void startLogPolling() { calls << QStringLiteral("startPolling"); }
    Q_INVOKABLE void stopLogPolling() { calls << QStringLiteral("stopPolling"); }
    Q_INVOKABLE void clearLogs()
    {
        calls << QStringLiteral("clearLogs");
        logs.clear();
        publish();
    }

Q_SIGNALS:
    void changed();
    void mockDataSaved();
    void mockDataNotSaved();
};

} // namespace tervane::testing
