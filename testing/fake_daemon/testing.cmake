# The test daemon (built as "tessel-singbox-daemon"), the fake pkexec beside it, and the harness
# tests use to run them. The daemon and pkexec are built whenever tests are, and for the
# development run (scripts/run), which puts them beside the client; the harness only with tests.
option(TERVANE_BUILD_FAKE_DAEMON "Build the test daemon and the fake pkexec for development runs" ON)
if(TERVANE_BUILD_TESTS OR TERVANE_BUILD_FAKE_DAEMON)
  set(_fake_daemon_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_fake_daemon_bin ${CMAKE_BINARY_DIR}/testing/fake_daemon)

  add_executable(tervane_fake_daemon
    ${_fake_daemon_dir}/fake_daemon_main.cpp
    ${_fake_daemon_dir}/fake_daemon_services.h ${_fake_daemon_dir}/fake_daemon_services.cpp
    ${_fake_daemon_dir}/fake_daemon_state.h ${_fake_daemon_dir}/fake_daemon_state.cpp)
  set_target_properties(tervane_fake_daemon PROPERTIES
    OUTPUT_NAME tessel-singbox-daemon
    RUNTIME_OUTPUT_DIRECTORY ${_fake_daemon_bin}
    AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_include_directories(tervane_fake_daemon PRIVATE ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(tervane_fake_daemon PRIVATE tessel_singbox_proto nlohmann_json::nlohmann_json)
  if(TERVANE_SHARED_LIBRARIES)
    # Linking no Qt, it would not compile as position-independent code and would copy the shared
    # protocol library's default messages into itself, out of reach of AddressSanitizer's checks.
    target_compile_options(tervane_fake_daemon PRIVATE -fPIC)
  endif()
  tervane_warnings(tervane_fake_daemon)

  # pkexec stand-in, found on the search path that tests give the client.
  configure_file(${_fake_daemon_dir}/pkexec.sh ${_fake_daemon_bin}/bin/pkexec COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

if(TERVANE_BUILD_TESTS)
  add_library(tervane_fake_daemon_support STATIC
    ${_fake_daemon_dir}/fake_daemon.h ${_fake_daemon_dir}/fake_daemon.cpp ${_fake_daemon_dir}/daemon_test_driver.h)
  target_link_libraries(tervane_fake_daemon_support PUBLIC
    tervane_test_support tessel_singbox_client Qt6::Network nlohmann_json::nlohmann_json)
  target_compile_definitions(tervane_fake_daemon_support PRIVATE
    TERVANE_FAKE_DAEMON_PROGRAM="$<TARGET_FILE:tervane_fake_daemon>"
    TERVANE_FAKE_PKEXEC_DIR="${_fake_daemon_bin}/bin")
  add_dependencies(tervane_fake_daemon_support tervane_fake_daemon)
  tervane_warnings(tervane_fake_daemon_support)
endif()
