# The program whole over the test doubles (program_fixture.h), its test fixture (program_test.h)
# and the view tests' fixtures over it (program_view_test.h, program_window.h); the own proxies
# the tests save (own_proxies.h).
if(TERVANE_BUILD_TESTS)
  add_library(tervane_program_fixture INTERFACE)
  target_sources(tervane_program_fixture INTERFACE ${CMAKE_CURRENT_LIST_DIR}/program_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/program_test.h ${CMAKE_CURRENT_LIST_DIR}/program_view_test.h
    ${CMAKE_CURRENT_LIST_DIR}/program_window.h ${CMAKE_CURRENT_LIST_DIR}/own_proxies.h)
  target_link_libraries(tervane_program_fixture INTERFACE universal_app_tervane tervane_fake_api
    tervane_fake_daemon_support tervane_test_support Qt6::Quick Qt6::Test)
endif()

# A test program on the program fixture. VIEWS: its views load offscreen in the QML harness, with
# the shell's QML module and the area modules named in PLUGINS. PHONE: a second CTest entry runs
# it again on the phone's form factor. SOURCES, DEPS and FILTER as tervane_test's.
function(tervane_program_test target)
  cmake_parse_arguments(ARG "VIEWS;PHONE" "FILTER" "SOURCES;DEPS;PLUGINS" ${ARGN})
  set(_deps tervane_program_fixture ${ARG_DEPS})
  if(ARG_VIEWS)
    list(APPEND _deps tervane_qml_harness tervane_shellplugin ${ARG_PLUGINS})
  endif()
  set(_filter)
  if(ARG_FILTER)
    set(_filter FILTER ${ARG_FILTER})
  endif()
  tervane_test(${target} SOURCES ${ARG_SOURCES} DEPS ${_deps} ${_filter})
  if(ARG_PHONE)
    tervane_program_test_run(${target}_phone ${target} --test-form-factor=phone)
  endif()
endfunction()

# One more CTest entry for a test program, with its own arguments (a GoogleTest filter, the
# phone's form factor): cases that run long or need a process of their own run beside the rest.
function(tervane_program_test_run name target)
  add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 ${ARGN})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC" TIMEOUT 600)
endfunction()
