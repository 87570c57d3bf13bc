# The settings screens: their formatter and password checks, and their views over the program's
# own stores, built by its shells over the fake web API.
tervane_test(tervane_settings_screens_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_screens_logic_test.cpp
  DEPS universal_app_tervane tervane_settings_qml tervane_test_support Qt6::Test)
tervane_test(tervane_settings_screens_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_screens_view_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_qml_harness tervane_shellplugin
       tervane_settings_qmlplugin Qt6::Quick Qt6::Test)
# A session's sheets and dialogs, late answers and drafts end with it, over the program's shells.
tervane_test(tervane_session_screens_end_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/session_screens_end_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_qml_harness tervane_shellplugin
       tervane_settings_qmlplugin tervane_support_qmlplugin Qt6::Quick Qt6::Test)
