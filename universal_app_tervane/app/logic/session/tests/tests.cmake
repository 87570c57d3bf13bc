tervane_test(tervane_session_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/session_service_test.cpp
  DEPS universal_app_tervane tervane_test_support)
