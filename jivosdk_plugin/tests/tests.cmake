# The chat bridge over a channel whose native side is the test.
tervane_test(tervane_jivosdk_plugin_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scripted_method_channel.h
    ${CMAKE_CURRENT_LIST_DIR}/jivo_plugin_test.cpp
  DEPS jivosdk_plugin tervane_test_support)
