#pragma once

#include "domain/entities/order_model.h"
#include "shared/reactive/reaction.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

namespace tervane::app {

class OrdersService;

// The orders tab's view of OrdersService, with the load-more guard.
class OrdersStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tervane::domain::OrderModel> ordersList READ ordersList NOTIFY ordersListChanged)
    Q_PROPERTY(bool isLoadingPaginationOrder READ isLoadingPaginationOrder NOTIFY isLoadingPaginationOrderChanged)
    Q_PROPERTY(bool isMoreOrder READ isMoreOrder NOTIFY isMoreOrderChanged)
    Q_PROPERTY(bool isInitOrder READ isInitOrder NOTIFY isInitOrderChanged)
    Q_PROPERTY(bool isOrdersLoadFailed READ isOrdersLoadFailed NOTIFY isOrdersLoadFailedChanged)
public:
    explicit OrdersStore(OrdersService *service, QObject *parent = nullptr);
    ~OrdersStore() override;

    [[nodiscard]] QList<domain::OrderModel> ordersList() const { return _ordersList; }
    [[nodiscard]] bool isLoadingPaginationOrder() const { return _isLoadingPaginationOrder; }
    [[nodiscard]] bool isMoreOrder() const { return _isMoreOrder; }
    [[nodiscard]] bool isInitOrder() const { return _isInitOrder; }
    [[nodiscard]] bool isOrdersLoadFailed() const { return _isOrdersLoadFailed; }

    // The next page, unless none follows or one is loading. The view's call starts it without
    // waiting; C++ that needs the outcome awaits loadOrdersAsync.
    Q_INVOKABLE void loadOrders();
    QCoro::Task<> loadOrdersAsync();
    // The first page again after it failed, with the load-more busy flag raised meanwhile.
    Q_INVOKABLE void retryOrders();
    QCoro::Task<> retryOrdersAsync();
    void disposeControllers();
    [[nodiscard]] QString toString() const;

Q_SIGNALS:
    void ordersListChanged();
    void isLoadingPaginationOrderChanged();
    void isMoreOrderChanged();
    void isInitOrderChanged();
    void isOrdersLoadFailedChanged();

private:
    struct Mirror {
        QList<domain::OrderModel> ordersList;
        bool isMoreOrder = false;
        bool isInitOrder = false;
        bool isOrdersLoadFailed = false;
        bool operator==(const Mirror &) const = default;
    };
    void apply(const Mirror &mirror);
    void setLoading(bool value);

    QPointer<OrdersService> _service;
    QList<domain::OrderModel> _ordersList;
    bool _isLoadingPaginationOrder = false;
    bool _isMoreOrder = false;
    bool _isInitOrder = false;
    bool _isOrdersLoadFailed = false;
    shared::ReactionDisposer _disposer;
};

} // namespace tervane::app
