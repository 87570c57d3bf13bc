# SettingsService against an in-memory settings API and preferences.
tervane_test(tervane_settings_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_service_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# SettingsStore as the program builds it, over the fake web API, the test daemon and a fake clock.
tervane_test(tervane_settings_store_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
    ${PROJECT_SOURCE_DIR}/testing/qml_harness/opened_links.h
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_fake_proxies SQLite::SQLite3
  FILTER -SettingsStoreTest.*SignOut*:SettingsStoreTest.*Session*:SettingsStoreTest.*AccountDeletion*:SettingsStoreTest.AnswersLanding*)
# The cases that end a session (sign-out, account deletion, late answers) run as an entry of their
# own, beside the rest.
add_test(NAME tervane_settings_store_session_end_tests
  COMMAND tervane_settings_store_tests --gtest_brief=1
    --gtest_filter=SettingsStoreTest.*SignOut*:SettingsStoreTest.*Session*:SettingsStoreTest.*AccountDeletion*:SettingsStoreTest.AnswersLanding*)
set_tests_properties(tervane_settings_store_session_end_tests PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC" TIMEOUT 600)
