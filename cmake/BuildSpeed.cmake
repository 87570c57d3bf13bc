# What keeps a clean build with the tests short on a two-core machine.

# Linking the sanitized test programs against the large static libraries is several times
# quicker with lld (or gold) than with the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TERVANE_LINKER_LLD)
if(TERVANE_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold TERVANE_LINKER_GOLD)
  if(TERVANE_LINKER_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# Sources of one library or test program compiled together in batches: the headers, the
# precompiled header and the JSON and coroutine templates they instantiate are compiled once per
# batch instead of once per file. Names private to a file (anonymous namespaces) must therefore
# differ between the files of one target.
function(tervane_unity target batch)
  if(TERVANE_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes every source of a batch for a header and warns when a file-private type reaches
    # a template instantiated there (a coroutine frame, for one); in a single file it would not.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Without ahead-of-time compilation the QML files are stored as text and compiled by the engine
# when they load. qmlcachegen makes one C++ file per QML file, each including Qt's private QML
# headers: a third of the compiler runs of a test build for code the tests do not need.
if(NOT TERVANE_QML_CACHEGEN)
  function(qt_add_qml_module)
    qt6_add_qml_module(${ARGV} NO_CACHEGEN)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_TARGETS" "")
    if(arg_OUTPUT_TARGETS)
      set(${arg_OUTPUT_TARGETS} ${${arg_OUTPUT_TARGETS}} PARENT_SCOPE)
    endif()
  endfunction()
endif()
