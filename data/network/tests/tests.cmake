tervane_test(tervane_network_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/api_test_fixture.h ${CMAKE_CURRENT_LIST_DIR}/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/api_base_url_switcher_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_mappers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/failover_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pending_requests_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/relogin_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/reply_finished_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/request_gate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/request_logger_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rest_api_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wire_json_test.cpp
  DEPS tervane_data tervane_fake_api)
