# The VPN core: connect, disconnect and outbound selection on one exclusive chain, and the
# daemon's streams in the application's types.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/connection_status.h
  ${CMAKE_CURRENT_LIST_DIR}/connect_result.h
  ${CMAKE_CURRENT_LIST_DIR}/vpn_traffic_stats.h
  ${CMAKE_CURRENT_LIST_DIR}/vpn_core_client.h
  ${CMAKE_CURRENT_LIST_DIR}/daemon_setup_texts.h ${CMAKE_CURRENT_LIST_DIR}/daemon_setup_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connect_failure_texts.h ${CMAKE_CURRENT_LIST_DIR}/connect_failure_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singbox_core_client.h ${CMAKE_CURRENT_LIST_DIR}/singbox_core_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outbound_selection_watch.h ${CMAKE_CURRENT_LIST_DIR}/outbound_selection_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_core.h ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_core.cpp)
