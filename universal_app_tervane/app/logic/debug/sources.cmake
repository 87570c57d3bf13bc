# The developer settings: DebugService (developer mode, server flavour, mock account, core logs).
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug_service.h ${CMAKE_CURRENT_LIST_DIR}/debug_service.cpp)
