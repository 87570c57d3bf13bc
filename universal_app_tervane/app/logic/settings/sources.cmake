# SettingsService: the signed-in user's account settings; SettingsStore: the settings pages' state.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_service.h ${CMAKE_CURRENT_LIST_DIR}/settings_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_bloks.h ${CMAKE_CURRENT_LIST_DIR}/settings_bloks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_store.h ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/password_refusal.h ${CMAKE_CURRENT_LIST_DIR}/password_refusal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/check_proxy_parser.h ${CMAKE_CURRENT_LIST_DIR}/check_proxy_parser.cpp
)
