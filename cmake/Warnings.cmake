# Warnings for our own targets only; generated and third-party code is left alone.
function(tervane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()

# The sources that declare QObjects include their own moc output, so a target's moc collection
# file is empty or holds a few enum namespaces: loading the header cache would cost it more than
# it compiles.
function(tervane_moc_collection_without_header_cache target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A package library: sources given, includes from the repository root, warnings on. Shared in
# the sanitized test build (TERVANE_SHARED_LIBRARIES), static otherwise.
function(tervane_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PCH" ${ARGN})
  add_library(${target} ${TERVANE_LIBRARY_TYPE} ${ARG_SOURCES})
  if(TERVANE_LIBRARY_TYPE STREQUAL "SHARED")
    # Every symbol a package uses comes from its DEPS: a missing edge fails here, not in some
    # program that happens to link the package that was forgotten.
    target_link_options(${target} PRIVATE LINKER:-z,defs)
  endif()
  target_include_directories(${target} PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${ARG_PCH})
    tervane_moc_collection_without_header_cache(${target})
  endif()
  tervane_unity(${target} 16)
  tervane_warnings(${target})
endfunction()

# The test programs of one directory share one header cache: Qt's test library defines
# per-directory macros, so a single cache cannot serve every directory, and a cache per
# program costs a quarter of a gigabyte each. The cache's own target links only what every
# test links, so the programs' extra Qt module macros do not invalidate it.
function(tervane_test_header_cache)
  file(RELATIVE_PATH _dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "tervane_test_headers_${_dir}" _cache)
  if(NOT TARGET ${_cache})
    add_library(${_cache} OBJECT ${PROJECT_SOURCE_DIR}/testing/support/header_cache.cpp)
    target_link_libraries(${_cache} PRIVATE tervane_test_main)
    target_precompile_headers(${_cache} PRIVATE <QtCore> <gtest/gtest.h> <gmock/gmock.h> <QCoro/QCoroTask>)
    # -Wpedantic changes the predefined macros, so the cache is built with the tests' warnings.
    tervane_warnings(${_cache})
  endif()
  set(_tervane_test_header_cache ${_cache} PARENT_SCOPE)
endfunction()

# A GoogleTest executable registered with CTest; every test runs with a Qt event loop.
# FILTER picks the cases the program's CTest entry runs (a GoogleTest filter); other entries of
# the same program can then run the rest beside it.
function(tervane_test target)
  cmake_parse_arguments(ARG "" "FILTER" "SOURCES;DEPS" ${ARGN})
  tervane_test_header_cache()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE tervane_test_main ${ARG_DEPS})
  target_precompile_headers(${target} REUSE_FROM ${_tervane_test_header_cache})
  tervane_moc_collection_without_header_cache(${target})
  tervane_unity(${target} 8)
  tervane_warnings(${target})
  # One CTest entry per program: starting a Qt application per test case costs more than the cases.
  set(_filter)
  if(ARG_FILTER)
    set(_filter --gtest_filter=${ARG_FILTER})
  endif()
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1 ${_filter})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC"
    TIMEOUT 600)
endfunction()

# A package made of areas: each area folder holds a sources.cmake that appends its files to
# PACKAGE_SOURCES (paths relative to the area: use ${CMAKE_CURRENT_LIST_DIR}) and may append
# to PACKAGE_DEPS, and optionally a tests.cmake included once the library exists (tests on).
# Areas can then be worked on side by side without touching one shared list.
macro(tervane_package target)
  cmake_parse_arguments(PKG "" "" "DEPS;PCH" ${ARGN})
  set(PACKAGE_SOURCES)
  set(PACKAGE_DEPS ${PKG_DEPS})
  file(GLOB_RECURSE _area_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/sources.cmake)
  list(SORT _area_sources)
  foreach(_area ${_area_sources})
    include(${_area})
  endforeach()
  if(PACKAGE_SOURCES)
    tervane_library(${target} SOURCES ${PACKAGE_SOURCES} DEPS ${PACKAGE_DEPS} PCH ${PKG_PCH})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${TERVANE_INCLUDE_ROOT})
    target_link_libraries(${target} INTERFACE ${PACKAGE_DEPS})
  endif()
  if(TERVANE_BUILD_TESTS)
    file(GLOB_RECURSE _area_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/tests.cmake)
    list(SORT _area_tests)
    foreach(_area ${_area_tests})
      include(${_area})
    endforeach()
  endif()
endmacro()
