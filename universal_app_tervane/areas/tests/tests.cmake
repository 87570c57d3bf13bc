# The route self-test's store check over the program's own container.
tervane_test(tervane_area_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/route_stores_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_program_qml Qt6::Quick Qt6::Test)
