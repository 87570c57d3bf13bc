# The connect tab's views over the main shell's stores; the phone layout's cases switch the form
# factor themselves.
tervane_program_test(tervane_connect_tab_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/connect_tab_view_test.cpp
  PLUGINS tervane_proxy_qmlplugin tervane_settings_qmlplugin)

# The tab end to end: the fake web API, the program's container and connect tab's store, the core
# client and the test daemon; and the proxy views over the main shell's stores of the program.
tervane_program_test(tervane_connect_tab_walk_tests VIEWS
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/connect_tab_walk_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/proxy_store_view_test.cpp
  PLUGINS tervane_proxy_qmlplugin)

# The proxy details, notes and local-proxy form: their formatter, chip editor and form factory,
# and their views over the main shell's stores.
tervane_program_test(tervane_proxy_detail_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy_details_logic_test.cpp)
tervane_program_test(tervane_proxy_detail_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy_detail_view_test.cpp
  DEPS tervane_fake_proxies
  PLUGINS tervane_proxy_qmlplugin)

# The proxy list: its pending choice, rows and texts, and its views, menus and bulk screen over the
# main shell's stores.
tervane_test(tervane_proxy_list_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy_list_logic_test.cpp
  DEPS universal_app_tervane tervane_proxy_qml tervane_test_support Qt6::Test)
tervane_program_test(tervane_proxy_list_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/proxy_list_view_test.cpp
  PLUGINS tervane_proxy_qmlplugin)

# The proxy filter: the calendar, the sheets' working lists and the page's working values, then
# the filter controls, the range sheet and the page over the main shell's stores.
tervane_program_test(tervane_proxy_filter_logic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filter_logic_test.cpp
  DEPS tervane_proxy_qml)
tervane_program_test(tervane_proxy_filter_view_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/filter_view_test.cpp
  PLUGINS tervane_proxy_qmlplugin)
