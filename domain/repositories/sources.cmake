list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/auth_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/debug_settings_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/directory_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/local_proxy_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/locale_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/orders_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_traffic_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/refresh_token_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/request_maps.h
  ${CMAKE_CURRENT_LIST_DIR}/server_health_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/session_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/tickets_repository.h)
