# The chat vendor's kit as the application calls it: the plugin and its four sub-objects.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/jv_sub_system.h ${CMAKE_CURRENT_LIST_DIR}/jv_sub_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jv_session.h ${CMAKE_CURRENT_LIST_DIR}/jv_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jv_display.h ${CMAKE_CURRENT_LIST_DIR}/jv_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jv_notifications.h
  ${CMAKE_CURRENT_LIST_DIR}/jv_debugging.h ${CMAKE_CURRENT_LIST_DIR}/jv_debugging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jivo_plugin.h ${CMAKE_CURRENT_LIST_DIR}/jivo_plugin.cpp)
