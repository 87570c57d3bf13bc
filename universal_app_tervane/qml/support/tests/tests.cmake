# The support screens: their formatter and reversed model, and the views over the program's own
# stores, built by its shells over the fake web API.
tervane_test(tervane_support_screens_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/support_logic_test.cpp
  DEPS universal_app_tervane tervane_support_qml tervane_test_support Qt6::Test)
tervane_test(tervane_support_screens_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/support_view_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_qml_harness tervane_shellplugin
       tervane_support_qmlplugin Qt6::Quick Qt6::Test)
