tervane_test(proxy_vpn_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fake_vpn_core_client.h
    ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_core_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_core_limits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connect_failure_texts_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# Through the real core client and gRPC against the test daemon and the fake pkexec.
tervane_test(proxy_vpn_core_daemon_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy_vpn_core_daemon_test.cpp
  DEPS universal_app_tervane tervane_fake_daemon_support)
