tervane_test(tervane_shared_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/async_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/console_output_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/constants_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exceptions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/json_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reactive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/service_locator_test.cpp
  DEPS tervane_shared)
