# The sign-in and splash screens in the program's root window over its own container and the fake
# web API, and the update page and dialog on their own; the phone layout runs the same tests under
# the test-only phone form factor.
tervane_program_test(tervane_sign_in_view_tests PHONE
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sign_in_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/update_view_test.cpp
  DEPS tervane_program_qml tervane_qml_harness)
