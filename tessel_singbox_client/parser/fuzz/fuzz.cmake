# libFuzzer target over the share parser (scripts/fuzz builds it with clang and runs it).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TERVANE_BUILD_FUZZERS needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
# Built from the import sources alone, so the fuzzer needs neither gRPC nor the rest of the package.
add_executable(share_parser_fuzzer
  ${CMAKE_CURRENT_LIST_DIR}/share_parser_fuzzer.cpp
  ${TESSEL_SHARE_PARSER_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/../../config/config_assembler.h
  ${CMAKE_CURRENT_LIST_DIR}/../../config/config_assembler.cpp)
target_include_directories(share_parser_fuzzer PRIVATE ${TERVANE_INCLUDE_ROOT})
target_link_libraries(share_parser_fuzzer PRIVATE Qt6::Core nlohmann_json::nlohmann_json)
target_compile_options(share_parser_fuzzer PRIVATE
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(share_parser_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
tervane_warnings(share_parser_fuzzer)
