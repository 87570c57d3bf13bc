# Traffic accounting of local proxies.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/proxy_traffic_key.h
  ${CMAKE_CURRENT_LIST_DIR}/vpn_traffic_service.h ${CMAKE_CURRENT_LIST_DIR}/vpn_traffic_service.cpp)
