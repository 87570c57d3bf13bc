# The shell's logic: router, navigation, request handler, shell scopes, lifecycle and the main,
# directory and locale state.
tervane_test(tervane_shell_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shell_fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/network_request_handler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preferences_notice_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/server_html_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../navigation/tests/navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../router/tests/router_test.cpp
  DEPS universal_app_tervane tervane_test_support)

# The program's frames in its root window over its own container, offscreen; any QML warning fails.
# The phone layout runs the same tests under the test-only phone form factor.
tervane_program_test(tervane_shell_view_tests PHONE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell_view_test.cpp
  DEPS tervane_qml_harness tervane_program_qml)

# The program's start-up over the fake web API and the test daemon, up to the main frame of a
# signed-in session.
tervane_program_test(tervane_shell_startup_tests PHONE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  DEPS tervane_program_qml)

# Every load of the account's stores failed through the fake web API (an error status, a time-out):
# failed with no value, then loaded by its retry.
tervane_program_test(tervane_program_loads_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_loads_test.cpp)
