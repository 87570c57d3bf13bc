# The platform preferences opener.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/platform_preferences.h ${CMAKE_CURRENT_LIST_DIR}/platform_preferences.cpp)
