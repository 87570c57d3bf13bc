# The connect tab's texts and colours derived from the proxy state.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/connect_tab_format.h ${CMAKE_CURRENT_LIST_DIR}/connect_tab_format.cpp)
