list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/session_end_destination.h
  ${CMAKE_CURRENT_LIST_DIR}/session_service.h ${CMAKE_CURRENT_LIST_DIR}/session_service.cpp)
