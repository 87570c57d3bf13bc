list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug_settings_repository_impl.h
  ${CMAKE_CURRENT_LIST_DIR}/debug_settings_repository_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/locale_repository_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/session_repository_impl.cpp)
