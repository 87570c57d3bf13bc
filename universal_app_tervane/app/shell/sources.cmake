# The application shell: initializer, root view glue, shell scopes, lifecycle, request handler.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_initializer.h ${CMAKE_CURRENT_LIST_DIR}/app_initializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle_reactor.h ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle_reactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application_shell.h ${CMAKE_CURRENT_LIST_DIR}/application_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_request_handler.h ${CMAKE_CURRENT_LIST_DIR}/network_request_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferences_notice.h ${CMAKE_CURRENT_LIST_DIR}/preferences_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_html.h ${CMAKE_CURRENT_LIST_DIR}/server_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_view.h ${CMAKE_CURRENT_LIST_DIR}/root_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_scope.h ${CMAKE_CURRENT_LIST_DIR}/shell_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_stores.h ${CMAKE_CURRENT_LIST_DIR}/shell_stores.cpp
)
