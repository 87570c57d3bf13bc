tervane_test(singbox_config_builder_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/golden_file.h ${CMAKE_CURRENT_LIST_DIR}/golden_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/singbox_config_builder_tests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/share_link_round_trip_tests.cpp
  DEPS universal_app_tervane)
# Golden files are read from, and mismatches written beside, the source tree.
target_compile_definitions(singbox_config_builder_tests PRIVATE
  TERVANE_SINGBOX_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
