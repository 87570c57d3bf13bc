# The router: the route table's and the screen table's types, the redirect. The program's routes and
# screens are declared by its areas (areas/).
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_redirect.h ${CMAKE_CURRENT_LIST_DIR}/app_redirect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_routes.h
  ${CMAKE_CURRENT_LIST_DIR}/pages.h
  ${CMAKE_CURRENT_LIST_DIR}/route.h ${CMAKE_CURRENT_LIST_DIR}/route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/router.h ${CMAKE_CURRENT_LIST_DIR}/router.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_table.h ${CMAKE_CURRENT_LIST_DIR}/screen_table.cpp
)
