# The program at rest (idle CPU, memory) beside a minimal Qt Quick program, and a large account's
# connect against the fake web API and the test daemon. Needs the test doubles, so the tests too.
if(TERVANE_BUILD_TESTS)
  set(_scale ${CMAKE_CURRENT_LIST_DIR}/scale)
  tervane_benchmark(scale_benchmark
    SOURCES
      ${_scale}/scale_benchmark.cpp
      ${_scale}/at_rest.h ${_scale}/at_rest.cpp
      ${_scale}/connect_world.h ${_scale}/connect_world.cpp
      ${_scale}/fake_api_process.h ${_scale}/fake_api_process.cpp
      ${_scale}/process_meter.h ${_scale}/process_meter.cpp
      ${_scale}/start_timeline.h ${_scale}/start_timeline.cpp
    DEPS tervane_program_fixture universal_app_tervane tervane_program_qml tervane_fake_api tervane_fake_daemon_support
         tervane_test_support Qt6::Quick Qt6::Test)
  target_compile_definitions(scale_benchmark PRIVATE
    TERVANE_FAKE_API_PROGRAM="$<TARGET_FILE:tervane_fake_api_server>")
  add_dependencies(scale_benchmark tervane_fake_api_server)
endif()
