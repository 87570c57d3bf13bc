# The registration lists of the composition root, checked on the container the program's
# initializer fills.
tervane_test(tervane_di_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_injection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/service_use_cases_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api)
