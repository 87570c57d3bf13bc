# The program whole over the test doubles (program_fixture.h) and its test fixture (program_test.h).
if(TERVANE_BUILD_TESTS)
  add_library(tervane_program_fixture INTERFACE)
  target_sources(tervane_program_fixture INTERFACE ${CMAKE_CURRENT_LIST_DIR}/program_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/program_test.h)
  target_link_libraries(tervane_program_fixture INTERFACE universal_app_tervane tervane_fake_api
    tervane_fake_daemon_support tervane_test_support Qt6::Quick)
endif()
