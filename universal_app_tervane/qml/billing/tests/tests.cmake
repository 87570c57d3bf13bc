# The billing screens' formatter and billing's routes in the program's route table.
tervane_test(tervane_billing_screens_logic_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_routes_test.cpp
  DEPS universal_app_tervane tervane_billing_qml tervane_test_support Qt6::Test)

# The balance, payment and partner programme screens over the program's own stores, built by its
# shells over the fake web API.
tervane_test(tervane_billing_screens_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_view_test.cpp
  DEPS tervane_program_fixture universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_qml_harness tervane_shellplugin
       tervane_billing_qmlplugin Qt6::Quick Qt6::Test)
