# The data package's registration list and the platform preferences opener.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_injection.h ${CMAKE_CURRENT_LIST_DIR}/data_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_preferences.h ${CMAKE_CURRENT_LIST_DIR}/platform_preferences.cpp)
