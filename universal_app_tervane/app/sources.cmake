list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/bootstrap.h ${CMAKE_CURRENT_LIST_DIR}/bootstrap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_hooks.h ${CMAKE_CURRENT_LIST_DIR}/error_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.h ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_failure_window.h ${CMAKE_CURRENT_LIST_DIR}/startup_failure_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/firebase_runtime.h ${CMAKE_CURRENT_LIST_DIR}/firebase_runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_log.h ${CMAKE_CURRENT_LIST_DIR}/app_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tervane_application.h ${CMAKE_CURRENT_LIST_DIR}/tervane_application.cpp)
