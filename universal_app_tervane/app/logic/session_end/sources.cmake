# How a signed-in session ends (sign-out, account deletion, a failed re-login), and the VPN it stops.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/session_end.h ${CMAKE_CURRENT_LIST_DIR}/session_end.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_vpn.h ${CMAKE_CURRENT_LIST_DIR}/session_vpn.cpp)
