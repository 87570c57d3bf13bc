# The route paths of every area: the route table, the screen table, the stores that navigate and
# the QML pages all name a route by its constant here, each area's list in its own header.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/route_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/billing_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/debug_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/proxy_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/shell_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/shop_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/splash_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/support_paths.h
)
