tervane_test(tervane_orders_api_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.h ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/orders_repository_test.cpp
  DEPS tervane_data tervane_fake_api)
