# Routes of the proxy, orders, directory, settings and ticket areas, added to the fake web API.
target_sources(tervane_fake_api PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/area_routes.h ${CMAKE_CURRENT_LIST_DIR}/area_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area_data.h ${CMAKE_CURRENT_LIST_DIR}/area_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/area_paging.h ${CMAKE_CURRENT_LIST_DIR}/area_paging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wire_proxy.h ${CMAKE_CURRENT_LIST_DIR}/wire_proxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orders_directory_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billing_area.h ${CMAKE_CURRENT_LIST_DIR}/billing_routes.cpp)
