# The registration lists of the composition root.
tervane_test(tervane_di_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.h ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_injection_test.cpp
  DEPS universal_app_tervane tervane_fake_api)
