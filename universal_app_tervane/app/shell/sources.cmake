# The application shell: root view glue, shell scopes, lifecycle, the billing hook it reaches billing by.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/billing_hook.h
  ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle_reactor.h ${CMAKE_CURRENT_LIST_DIR}/app_lifecycle_reactor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preferences_notice.h ${CMAKE_CURRENT_LIST_DIR}/preferences_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_html.h ${CMAKE_CURRENT_LIST_DIR}/server_html.cpp
  ${CMAKE_CURRENT_LIST_DIR}/root_view.h ${CMAKE_CURRENT_LIST_DIR}/root_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_scope.h ${CMAKE_CURRENT_LIST_DIR}/shell_scope.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scope_stores.h ${CMAKE_CURRENT_LIST_DIR}/scope_stores.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_stores.h ${CMAKE_CURRENT_LIST_DIR}/shell_stores.cpp
)
