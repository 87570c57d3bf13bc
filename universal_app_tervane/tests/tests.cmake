tervane_test(tervane_app_foundation_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/useful_methods_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/single_instance_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_command_line_test.cpp
  DEPS universal_app_tervane tervane_test_support Qt6::Test)
