tervane_test(tervane_server_health_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/server_health_repository_test.cpp
  DEPS tervane_data tervane_fake_api)
