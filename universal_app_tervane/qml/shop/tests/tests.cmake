# The buying and orders screens: their formatter and copy guard, and their views over the program's
# own stores, built by its shells over the fake web API.
tervane_test(tervane_shop_logic_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/shop_logic_test.cpp
  DEPS universal_app_tervane tervane_shop_qml tervane_test_support Qt6::Test)
tervane_program_test(tervane_shop_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shop_view_test.cpp
  PLUGINS tervane_shop_qmlplugin)
# The checkout over the buying form the program's main shell provides and the fake web API,
# driven by keys and clicks.
tervane_program_test(tervane_checkout_walk_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/checkout_order_walk_test.cpp
  PLUGINS tervane_shop_qmlplugin)
