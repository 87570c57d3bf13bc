# The proxy checker and speed test: the input parser, their formatter and their pages over the
# program's own stores, its checks measuring through loopback proxies on the fake clock.
tervane_program_test(tervane_checker_screens_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/checker_screens_test.cpp
  DEPS tervane_fake_proxies tervane_settings_qml
  PLUGINS tervane_proxy_qmlplugin tervane_settings_qmlplugin)

# The developer screens: the mock form's check, the log model, and the dialog, the connect tab's
# developer strip, its two sheets and the log page over the program's own stores and navigation.
tervane_program_test(tervane_developer_screens_tests VIEWS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/developer_screens_test.cpp
  DEPS tervane_settings_qml
  PLUGINS tervane_proxy_qmlplugin tervane_settings_qmlplugin)
