# The sign-in and splash screens in the program's root window over its own container and the fake
# web API, and the update page and dialog on their own; the phone layout runs the same tests under
# the test-only phone form factor.
tervane_test(tervane_sign_in_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sign_in_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_view_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_program_qml tervane_qml_harness
       Qt6::Quick Qt6::Test)
add_test(NAME tervane_sign_in_view_tests_phone COMMAND tervane_sign_in_view_tests --gtest_brief=1 --test-form-factor=phone)
set_tests_properties(tervane_sign_in_view_tests_phone PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC")
