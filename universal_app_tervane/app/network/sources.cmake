# How the services' web-API calls end: the request handler and the paged fetch built on it.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/network_request_handler.h ${CMAKE_CURRENT_LIST_DIR}/network_request_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paginated_fetch.h)
