# The connect tab's views over a fake proxy state; the phone layout's cases switch the form
# factor themselves.
tervane_test(tervane_connect_tab_view_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fake_proxy_store.h
    ${CMAKE_CURRENT_LIST_DIR}/connect_tab_view_test.cpp
  DEPS universal_app_tervane tervane_qml_harness tervane_shellplugin tervane_proxy_qmlplugin Qt6::Quick Qt6::Test)

# The tab end to end: the fake web API, the real proxy state and core client, and the test daemon.
tervane_test(tervane_connect_tab_walk_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../../../app/logic/proxy/tests/proxy_fakes.h
    ${CMAKE_CURRENT_LIST_DIR}/../../../app/logic/proxy/tests/proxy_fakes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../../app/logic/proxy/tests/signed_in_proxy_world.h
    ${CMAKE_CURRENT_LIST_DIR}/../../../app/logic/proxy/tests/signed_in_proxy_world.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connect_tab_walk_test.cpp
  DEPS universal_app_tervane tervane_fake_daemon_support tervane_fake_api tervane_qml_harness tervane_shellplugin
       tervane_proxy_qmlplugin Qt6::Quick Qt6::Test)
