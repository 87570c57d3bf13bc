# The billing screens' formatter and billing's routes in the program's route table.
tervane_test(tervane_billing_screens_logic_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_routes_test.cpp
  DEPS universal_app_tervane tervane_billing_qml tervane_test_support Qt6::Test)

# The balance, payment and partner programme screens over the program's own stores, built by its
# shells over the fake web API.
tervane_program_test(tervane_billing_screens_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/billing_view_test.cpp
  PLUGINS tervane_billing_qmlplugin)
