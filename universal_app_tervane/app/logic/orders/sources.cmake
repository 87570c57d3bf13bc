# The order history: OrdersService and the orders tab's OrdersStore.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/orders_service.h ${CMAKE_CURRENT_LIST_DIR}/orders_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orders_store.h ${CMAKE_CURRENT_LIST_DIR}/orders_store.cpp
)
