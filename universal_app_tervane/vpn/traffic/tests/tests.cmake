tervane_test(vpn_traffic_service_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/vpn_traffic_service_test.cpp
  DEPS universal_app_tervane tervane_test_support)
