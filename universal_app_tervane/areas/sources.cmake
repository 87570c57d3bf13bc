# The program's areas, each declared in one file of its own (its routes, its screens with the
# stores they read, its stores with their factories and providers), and their composition.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/area.h
  ${CMAKE_CURRENT_LIST_DIR}/shell_wiring.h
  ${CMAKE_CURRENT_LIST_DIR}/program_areas.h ${CMAKE_CURRENT_LIST_DIR}/program_areas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_store_check.h ${CMAKE_CURRENT_LIST_DIR}/route_store_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_area.h ${CMAKE_CURRENT_LIST_DIR}/auth_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billing_area.h ${CMAKE_CURRENT_LIST_DIR}/billing_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/debug_area.h ${CMAKE_CURRENT_LIST_DIR}/debug_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lifecycle_area.h ${CMAKE_CURRENT_LIST_DIR}/lifecycle_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_area.h ${CMAKE_CURRENT_LIST_DIR}/main_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_area.h ${CMAKE_CURRENT_LIST_DIR}/proxy_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_area.h ${CMAKE_CURRENT_LIST_DIR}/settings_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_area.h ${CMAKE_CURRENT_LIST_DIR}/shell_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop_area.h ${CMAKE_CURRENT_LIST_DIR}/shop_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_area.h ${CMAKE_CURRENT_LIST_DIR}/splash_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support_area.h ${CMAKE_CURRENT_LIST_DIR}/support_area.cpp
)
