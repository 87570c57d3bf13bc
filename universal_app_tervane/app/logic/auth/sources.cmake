list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/auth_messages.h ${CMAKE_CURRENT_LIST_DIR}/auth_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_service.h ${CMAKE_CURRENT_LIST_DIR}/auth_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_store.h ${CMAKE_CURRENT_LIST_DIR}/auth_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/variation_auth_flow_screen.h ${CMAKE_CURRENT_LIST_DIR}/variation_auth_flow_screen.cpp)

