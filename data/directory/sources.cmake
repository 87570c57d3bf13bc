# Directory API: countries on sale and server-side content, served without a token.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/models/country_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/content_data.h
  ${CMAKE_CURRENT_LIST_DIR}/directory_mappers.h ${CMAKE_CURRENT_LIST_DIR}/directory_mappers.cpp)
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/directory_api_service.h ${CMAKE_CURRENT_LIST_DIR}/directory_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/directory_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/directory_repository_impl.cpp)
