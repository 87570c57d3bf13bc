list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/server_health_app_server_api_client.h ${CMAKE_CURRENT_LIST_DIR}/server_health_app_server_api_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_health_remote_service.h ${CMAKE_CURRENT_LIST_DIR}/server_health_remote_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_health_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/server_health_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/server_health_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_health_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/server_health_repository_impl.cpp)
