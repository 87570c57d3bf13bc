# The proxy state: ProxyService (cache, selection, local proxies, public address), the engine the
# store drives, and ProxyStore.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/proxy_billing_hooks.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_filter.h ${CMAKE_CURRENT_LIST_DIR}/proxy_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_service.h ${CMAKE_CURRENT_LIST_DIR}/proxy_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_service_edits.cpp ${CMAKE_CURRENT_LIST_DIR}/proxy_service_local.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vpn_engine.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_engine.h ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_store.h ${CMAKE_CURRENT_LIST_DIR}/proxy_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_store_connect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_selection.h ${CMAKE_CURRENT_LIST_DIR}/proxy_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_choice.h ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_road.h ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_road.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_road_switch.cpp ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_road_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_protocol_rules.h ${CMAKE_CURRENT_LIST_DIR}/proxy_protocol_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_store_steps.h ${CMAKE_CURRENT_LIST_DIR}/proxy_store_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_latency_watch.h ${CMAKE_CURRENT_LIST_DIR}/proxy_latency_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_store_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_list_query.h ${CMAKE_CURRENT_LIST_DIR}/proxy_list_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_edits.h ${CMAKE_CURRENT_LIST_DIR}/proxy_edits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_proxy_form_store.h ${CMAKE_CURRENT_LIST_DIR}/local_proxy_form_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_proxy_form_factory.h ${CMAKE_CURRENT_LIST_DIR}/local_proxy_form_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/days_badge.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_details_format.h ${CMAKE_CURRENT_LIST_DIR}/proxy_details_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_chips_editor.h ${CMAKE_CURRENT_LIST_DIR}/proxy_chips_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_clipboard.h ${CMAKE_CURRENT_LIST_DIR}/text_clipboard.cpp
)
