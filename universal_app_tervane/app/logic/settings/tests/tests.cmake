# SettingsService against an in-memory settings API and preferences.
tervane_test(tervane_settings_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_service_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# SettingsStore over the real services, on in-memory repositories and a fake clock.
tervane_test(tervane_settings_store_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/app/logic/tickets/tests/tickets_fakes.h
    ${CMAKE_CURRENT_SOURCE_DIR}/app/logic/tickets/tests/tickets_fakes.cpp
  DEPS universal_app_tervane tervane_test_support)
