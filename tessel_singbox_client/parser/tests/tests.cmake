tervane_test(tessel_share_parser_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/parse_error.h
    ${CMAKE_CURRENT_LIST_DIR}/test_printers.h
    ${CMAKE_CURRENT_LIST_DIR}/share_codec_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tls_and_transport_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scheme_parsers_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/share_parser_tests.cpp
  DEPS tessel_singbox_client)
