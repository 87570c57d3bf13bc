#pragma once

// The orders.
#define TERVANE_SHOP_PATHS(X)                                                                      \
    X(orders, "/orders")                                                                           \
    X(ordersDesktop, "/orders_desktop")
