tervane_test(tervane_connect_tab_format_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/connect_tab_format_test.cpp
  DEPS universal_app_tervane tervane_test_support)
