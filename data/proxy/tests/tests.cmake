tervane_test(tervane_proxy_api_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.h ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_mappers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_repository_test.cpp
  DEPS tervane_data tervane_fake_api)
