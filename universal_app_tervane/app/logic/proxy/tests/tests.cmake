# The proxy state against in-memory repositories.
tervane_test(tervane_proxy_state_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/proxy_fakes.h ${CMAKE_CURRENT_LIST_DIR}/proxy_fakes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_service_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../orders/tests/orders_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# The local-proxy form's store from the program's factory, over the program's local database and
# preferences in a home of its own.
tervane_program_test(tervane_local_proxy_form_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/local_proxy_form_store_test.cpp)

# The connect tab's store over the program's own world: the fake web API and the test daemon.
# Each case starts a program and a test daemon of its own, so the cases run as three entries side
# by side: the single cases, the table cases, and the own-proxy and protocol cases.
tervane_program_test(tervane_proxy_store_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/proxy_store_world_test.h
    ${CMAKE_CURRENT_LIST_DIR}/proxy_store_program_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_store_own_proxy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_store_protocol_test.cpp
  FILTER ProxyStoreTest.*)
tervane_program_test_run(tervane_proxy_store_table_tests tervane_proxy_store_tests --gtest_filter=Cases/*)
tervane_program_test_run(tervane_proxy_store_own_and_protocol_tests tervane_proxy_store_tests
  --gtest_filter=ProxyStoreOwnTest.*:ProxyStoreProtocolTest.*)

# One connect and disconnect over the fake web API and the test daemon, and a whole signed-in use
# over the program's container that may leave no secret in files or the log.
tervane_program_test(tervane_proxy_connect_e2e_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/proxy_connect_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_list_reload_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/secrets_leak_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_end_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/own_proxy_restart_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/session_end_in_flight_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/late_answers_e2e_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/failed_switch_e2e_test.cpp
  FILTER -LargeAccountConnectTest.*)
# The largest accounts (thousands of enable requests and a configuration of megabytes) run as an
# entry of their own, beside the rest, so neither waits for the other.
tervane_program_test_run(tervane_proxy_connect_large_account_tests tervane_proxy_connect_e2e_tests
  --gtest_filter=LargeAccountConnectTest.*)
