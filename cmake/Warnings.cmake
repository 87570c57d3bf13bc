# Warnings for our own targets only; generated and third-party code is left alone.
function(tervane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# A package library: sources given, includes from the repository root, warnings on.
function(tervane_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PCH" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${ARG_PCH})
  endif()
  tervane_warnings(${target})
endfunction()

# A GoogleTest executable registered with CTest; every test runs with a Qt event loop.
function(tervane_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE tervane_test_main ${ARG_DEPS})
  target_precompile_headers(${target} REUSE_FROM tervane_test_main)
  tervane_warnings(${target})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC;TERVANE_TEST=1")
endfunction()
