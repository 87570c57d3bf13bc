#pragma once

#include "shared/json/json.h"

#include <QList>
#include <QMap>
#include <QString>

// Canned data of the proxy, orders, directory, settings and ticket areas of the fake web API.
// Each is made on first use through FakeApiState::area<T>(); tests may change it before asking.
namespace tervane::testing {

struct FakeProxyEntry {
    // "active", "expired", "inactive" or "deleted": what the "status" filter matches.
    QString status = QStringLiteral("active");
    // The proxy in its wire form.
    shared::Json proxy;
};

struct FakeProxyArea {
    FakeProxyArea();

    // Replaces the purchased proxies with `count` generated active ones (ids from 10001, distinct
    // addresses, every second one offering VLESS beside HTTP and SOCKS5), for trying the client
    // at scale.
    void generateProxies(int count);

    QList<FakeProxyEntry> proxies;
    shared::Json mtProxies = shared::Json::array();
    // Today's traffic in bytes by proxy id; proxies not listed moved nothing.
    QMap<qint64, qint64> todaysTraffic;
};

struct FakeOrdersArea {
    FakeOrdersArea();

    shared::Json orders = shared::Json::array();
};

struct FakeDirectoryArea {
    FakeDirectoryArea();

    shared::Json countries = shared::Json::array();
    // Content by key, then by language code.
    QMap<QString, QMap<QString, QString>> content;
};

struct FakeSettingsArea {
    FakeSettingsArea();

    qint64 userId = 1;
    shared::Json tags = shared::Json::array();
    shared::Json accessIps = shared::Json::array();
    // The FAQ by language code: {"categories": [{"entries": [...]}]}.
    QMap<QString, shared::Json> faq;
    qint64 nextId = 100;
    int deletionLinksSent = 0;
};

struct FakeTicketsArea {
    FakeTicketsArea();

    shared::Json tickets = shared::Json::array();
    // Messages by ticket id, oldest first.
    QMap<qint64, shared::Json> messages;
    // The last message id each ticket was marked read up to.
    QMap<qint64, qint64> viewedUpTo;
    qint64 nextId = 2000;
};

} // namespace tervane::testing
