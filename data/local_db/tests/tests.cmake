tervane_test(tervane_local_db_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/local_db_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/local_proxy_world.h
    ${CMAKE_CURRENT_LIST_DIR}/object_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_database_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_proxy_repository_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_proxy_kill_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_proxy_start_test.cpp
  DEPS tervane_data tervane_test_support)

# The writer that the kill test starts and kills.
add_executable(tervane_local_proxy_churn ${CMAKE_CURRENT_LIST_DIR}/local_proxy_churn.cpp)
target_link_libraries(tervane_local_proxy_churn PRIVATE tervane_data tervane_test_support)
tervane_warnings(tervane_local_proxy_churn)
add_dependencies(tervane_local_db_tests tervane_local_proxy_churn)
target_compile_definitions(tervane_local_db_tests PRIVATE
  TERVANE_LOCAL_PROXY_CHURN="$<TARGET_FILE:tervane_local_proxy_churn>")
