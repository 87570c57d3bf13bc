list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/notification_service.h ${CMAKE_CURRENT_LIST_DIR}/notification_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_health_service.h ${CMAKE_CURRENT_LIST_DIR}/server_health_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_store.h ${CMAKE_CURRENT_LIST_DIR}/splash_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_check_service.h ${CMAKE_CURRENT_LIST_DIR}/version_check_service.cpp)

