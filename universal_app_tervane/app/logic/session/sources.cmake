list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/session_end.h ${CMAKE_CURRENT_LIST_DIR}/session_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_service.h ${CMAKE_CURRENT_LIST_DIR}/session_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_vpn.h ${CMAKE_CURRENT_LIST_DIR}/session_vpn.cpp)
