# The route paths of every area: the route table, the screen table, the stores that navigate and
# the QML pages all name a route by its constant here.
list(APPEND PACKAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/route_paths.h)
