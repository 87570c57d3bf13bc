list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/auth_error_code.h ${CMAKE_CURRENT_LIST_DIR}/auth_error_code.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_response_data.h ${CMAKE_CURRENT_LIST_DIR}/auth_response_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_response_data_mapper.h ${CMAKE_CURRENT_LIST_DIR}/auth_response_data_mapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_app_server_api_client.h ${CMAKE_CURRENT_LIST_DIR}/auth_app_server_api_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_api_service.h ${CMAKE_CURRENT_LIST_DIR}/auth_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/auth_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/auth_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/auth_repository_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/refresh_token_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/refresh_token_repository_impl.cpp)
