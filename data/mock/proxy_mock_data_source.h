#pragma once

#include "domain/entities/country_model.h"
#include "domain/entities/order_model.h"
#include "domain/entities/proxy_model.h"

#include <QList>

namespace tervane::data {

// The sample proxies as entities, read with the same readers and mapper as live answers. Made
// with its area's repository; nothing reads the list.
class ProxyMockDataSource {
public:
    // Throws (after logging) when the sample cannot be read.
    ProxyMockDataSource();
    [[nodiscard]] const QList<domain::ProxyModel> &proxies() const { return _proxies; }

private:
    QList<domain::ProxyModel> _proxies;
};

// The sample orders as entities.
class OrdersMockDataSource {
public:
    // Throws (after logging) when the sample cannot be read.
    OrdersMockDataSource();
    [[nodiscard]] const QList<domain::OrderModel> &orders() const { return _orders; }

private:
    QList<domain::OrderModel> _orders;
};

// The 99 sample countries as entities, in sample order.
class DirectoryMockDataSource {
public:
    // Throws (after logging) when the sample cannot be read.
    DirectoryMockDataSource();
    [[nodiscard]] const QList<domain::CountryModel> &countries() const { return _countries; }

private:
    QList<domain::CountryModel> _countries;
};

} // namespace tervane::data
