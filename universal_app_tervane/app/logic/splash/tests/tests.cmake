# The splash flow over the fake web API.
tervane_test(tervane_splash_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../auth/tests/sign_in_world.h
    ${CMAKE_CURRENT_LIST_DIR}/../../auth/tests/sign_in_world.cpp
    ${CMAKE_CURRENT_LIST_DIR}/splash_store_test.cpp
  DEPS universal_app_tervane tervane_test_support tervane_fake_api)
