#pragma once

#include "domain/entities/order_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>

#include <memory>

namespace tervane::domain {
class FetchOrdersUseCase;
} // namespace tervane::domain

namespace tervane::app {

class NetworkRequestHandler;

// The user's order history, page by page, for the orders tab and the filter screen. Lives for the
// process; a sign-out empties it.
class OrdersService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isMoreOrder READ isMoreOrder NOTIFY isMoreOrderChanged)
    Q_PROPERTY(bool isInitOrder READ isInitOrder NOTIFY isInitOrderChanged)
    Q_PROPERTY(bool isOrdersLoadFailed READ isOrdersLoadFailed NOTIFY isOrdersLoadFailedChanged)
public:
    static constexpr int pageSize = 50;

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchOrdersUseCase> fetchOrdersUseCase;
    };

    explicit OrdersService(std::shared_ptr<NetworkRequestHandler> requests, UseCases useCases,
                           QObject *parent = nullptr);
    ~OrdersService() override;

    [[nodiscard]] const QList<domain::OrderModel> &ordersList() const { return _ordersList; }
    [[nodiscard]] bool isMoreOrder() const { return _isMoreOrder; }
    [[nodiscard]] bool isInitOrder() const { return _isInitOrder; }
    // The first page failed and none has arrived since: the list is unknown, not empty.
    [[nodiscard]] bool isOrdersLoadFailed() const { return _isOrdersLoadFailed; }

    // One page after the loaded ones (from the start with isClear); true when it arrived. A page
    // asked for before a clearing or a newer restart is dropped.
    QCoro::Task<bool> fetchOrders(bool isClear = false);
    // The session's first load.
    QCoro::Task<> init();
    void clearData();

Q_SIGNALS:
    void ordersListChanged();
    void isMoreOrderChanged();
    void isInitOrderChanged();
    void isOrdersLoadFailedChanged();

private:
    void setIsInitOrder(bool value);
    void setIsOrdersLoadFailed(bool value);

    std::shared_ptr<NetworkRequestHandler> _requests;
    UseCases _useCases;
    QList<domain::OrderModel> _ordersList;
    bool _isMoreOrder = true;
    bool _isInitOrder = true;
    bool _isOrdersLoadFailed = false;
    quint64 _generation = 0;
};

} // namespace tervane::app
