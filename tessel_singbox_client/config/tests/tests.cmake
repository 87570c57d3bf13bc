tervane_test(tessel_config_assembler_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_assembler_tests.cpp
  DEPS tessel_singbox_client)
