tervane_test(tervane_local_settings_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/local_settings_repositories_test.cpp
  DEPS tervane_data tervane_test_support)
