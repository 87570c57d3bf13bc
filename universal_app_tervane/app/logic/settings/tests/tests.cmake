# SettingsService against an in-memory settings API and preferences.
tervane_test(tervane_settings_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_service_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# SettingsStore as the program builds it, over the fake web API, the test daemon and a fake clock.
set(_session_end
  SettingsStoreTest.*SignOut*:SettingsStoreTest.*Session*:SettingsStoreTest.*AccountDeletion*:SettingsStoreTest.AnswersLanding*)
tervane_program_test(tervane_settings_store_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
    ${PROJECT_SOURCE_DIR}/testing/qml_harness/opened_links.h
  DEPS tervane_fake_proxies SQLite::SQLite3
  FILTER -${_session_end})
# The cases that end a session (sign-out, account deletion, late answers) run as an entry of their
# own, beside the rest.
tervane_program_test_run(tervane_settings_store_session_end_tests tervane_settings_store_tests
  --gtest_filter=${_session_end})
