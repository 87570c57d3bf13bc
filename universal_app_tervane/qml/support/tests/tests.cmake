# The support screens: their formatter and reversed model, and the views over the program's own
# stores, built by its shells over the fake web API.
tervane_test(tervane_support_screens_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/support_logic_test.cpp
  DEPS universal_app_tervane tervane_support_qml tervane_test_support Qt6::Test)
tervane_program_test(tervane_support_screens_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/support_view_test.cpp
  PLUGINS tervane_support_qmlplugin)
