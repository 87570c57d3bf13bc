tervane_test(tessel_singbox_client_unit_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_client_unit_test.cpp
  DEPS tessel_singbox_client)

# Through the real gRPC stack against the test daemon and the fake pkexec.
tervane_test(tessel_singbox_client_daemon_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/daemon_test_support.h
    ${CMAKE_CURRENT_LIST_DIR}/application_worker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/daemon_service_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/singbox_desktop_test.cpp
  DEPS tessel_singbox_client tervane_fake_daemon_support)
