# Share-link import: URI codec, option builders, scheme parsers and the share parser.
set(TESSEL_SHARE_PARSER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/share_models.h ${CMAKE_CURRENT_LIST_DIR}/share_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/share_query.h ${CMAKE_CURRENT_LIST_DIR}/share_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/share_codec.h ${CMAKE_CURRENT_LIST_DIR}/share_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/share_text.cpp ${CMAKE_CURRENT_LIST_DIR}/share_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_helpers.h
  ${CMAKE_CURRENT_LIST_DIR}/tag_allocator.h ${CMAKE_CURRENT_LIST_DIR}/tag_allocator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tls_and_transport.h ${CMAKE_CURRENT_LIST_DIR}/tls_and_transport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scheme_support.h
  ${CMAKE_CURRENT_LIST_DIR}/scheme_parsers.h ${CMAKE_CURRENT_LIST_DIR}/scheme_parsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/v2ray_schemes.cpp ${CMAKE_CURRENT_LIST_DIR}/shadowsocks_scheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/share_parser.h ${CMAKE_CURRENT_LIST_DIR}/share_parser.cpp)
list(APPEND PACKAGE_SOURCES ${TESSEL_SHARE_PARSER_SOURCES})

if(TERVANE_BUILD_FUZZERS)
  include(${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz.cmake)
endif()
