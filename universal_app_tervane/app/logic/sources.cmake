list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_use_cases.h ${CMAKE_CURRENT_LIST_DIR}/app_use_cases.cpp)
