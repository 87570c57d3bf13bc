tervane_test(tervane_checker_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/checker_endpoints_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/http_wire_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/proxy_checker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/proxy_checker_real_clock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/speed_test_test.cpp
  DEPS tervane_data tervane_fake_proxies)
