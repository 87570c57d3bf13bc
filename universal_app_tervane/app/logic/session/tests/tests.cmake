tervane_test(tervane_session_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/session_service_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/service_use_cases_test.cpp
  DEPS universal_app_tervane tervane_test_support)
