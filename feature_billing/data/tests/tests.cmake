tervane_test(tervane_billing_data_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.h ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_models_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_repository_test.cpp
  DEPS feature_billing tervane_fake_api)
