tervane_test(tervane_settings_api_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.h ${CMAKE_CURRENT_LIST_DIR}/../../network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_mappers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_repository_test.cpp
  DEPS tervane_data tervane_fake_api)
