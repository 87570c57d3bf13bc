# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build (the test command turns them
# on). An undefined-behaviour report ends the program like an AddressSanitizer report does, so a
# test cannot pass over one.
if(TERVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

  # How the tests, and every program a test starts, run under the sanitizers: leaks are reported
  # (allocations of Qt, Mesa and the other libraries that live until the process ends are named in
  # lsan.supp, each with its reason) and every report fails the program. CTest reads this file
  # before it starts any test; options set by the caller are kept.
  set(_options_file ${CMAKE_BINARY_DIR}/sanitizer_options.cmake)
  file(CONFIGURE OUTPUT ${_options_file} CONTENT [[
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
  set(ENV{LSAN_OPTIONS} "suppressions=@CMAKE_CURRENT_LIST_DIR@/lsan.supp:print_suppressions=0")
endif()
if(NOT DEFINED ENV{UBSAN_OPTIONS})
  set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1")
endif()
]] @ONLY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${_options_file})
endif()
