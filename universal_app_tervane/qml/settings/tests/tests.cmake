# The settings screens: their formatter and password checks, and their views over the program's
# own stores, built by its shells over the fake web API.
tervane_test(tervane_settings_screens_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_screens_logic_test.cpp
  DEPS universal_app_tervane tervane_settings_qml tervane_test_support Qt6::Test)
tervane_program_test(tervane_settings_screens_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_screens_view_test.cpp
  PLUGINS tervane_settings_qmlplugin)
# A session's sheets and dialogs, late answers and drafts end with it, over the program's shells.
tervane_program_test(tervane_session_screens_end_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_screens_end_test.cpp
  PLUGINS tervane_settings_qmlplugin tervane_support_qmlplugin)
