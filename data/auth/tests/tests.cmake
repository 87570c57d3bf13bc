tervane_test(tervane_auth_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.h ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auth_remote_data_source_test.cpp
  DEPS tervane_data tervane_fake_api)
