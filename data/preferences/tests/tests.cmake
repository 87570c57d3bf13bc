tervane_test(tervane_preferences_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/key_value_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/encrypted_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_preferences_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_storage_test.cpp
  DEPS tervane_data tervane_test_support)
