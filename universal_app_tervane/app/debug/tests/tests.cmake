# The developer mode: its service over stored settings, the log store and the logo taps.
tervane_test(tervane_debug_mode_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/debug_service_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/debug_store_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/logo_store_test.cpp
  DEPS universal_app_tervane tervane_test_support)
