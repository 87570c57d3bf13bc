# The sign-in state over the fake web API.
tervane_test(tervane_sign_in_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sign_in_world.h ${CMAKE_CURRENT_LIST_DIR}/sign_in_world.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auth_messages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auth_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auth_service_test.cpp
  DEPS universal_app_tervane tervane_test_support tervane_fake_api)
