tervane_test(tervane_local_db_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/local_db_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/object_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_database_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_proxy_repository_test.cpp
  DEPS tervane_data tervane_test_support)
