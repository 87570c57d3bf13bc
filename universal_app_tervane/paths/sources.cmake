# Each area's route paths, one header per area: the route table, the screen table and the stores
# that navigate all name a route by its constant here.
list(APPEND PACKAGE_SOURCES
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
