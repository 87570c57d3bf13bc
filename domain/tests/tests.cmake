tervane_test(tervane_domain_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/entities_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/enums_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/use_cases_test.cpp
  DEPS tervane_domain tervane_test_support)
