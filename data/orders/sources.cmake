# Orders API: the user's order history.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/models/order_data.h
  ${CMAKE_CURRENT_LIST_DIR}/order_data_mapper.h ${CMAKE_CURRENT_LIST_DIR}/order_data_mapper.cpp)
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/orders_api_service.h ${CMAKE_CURRENT_LIST_DIR}/orders_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orders_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/orders_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orders_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/orders_repository_impl.cpp)
