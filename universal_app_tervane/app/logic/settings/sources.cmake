# SettingsService: the signed-in user's account settings.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_service.h ${CMAKE_CURRENT_LIST_DIR}/settings_service.cpp
)
