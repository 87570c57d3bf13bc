list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rest_method.h
  ${CMAKE_CURRENT_LIST_DIR}/http_headers.h ${CMAKE_CURRENT_LIST_DIR}/http_headers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_request.h ${CMAKE_CURRENT_LIST_DIR}/http_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_response.h
  ${CMAKE_CURRENT_LIST_DIR}/http_error.h ${CMAKE_CURRENT_LIST_DIR}/http_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base_interceptor.h ${CMAKE_CURRENT_LIST_DIR}/base_interceptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_client.h ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_gate.h ${CMAKE_CURRENT_LIST_DIR}/request_gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_transport.h ${CMAKE_CURRENT_LIST_DIR}/http_transport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply_finished.h
  ${CMAKE_CURRENT_LIST_DIR}/http_client_builder.h ${CMAKE_CURRENT_LIST_DIR}/http_client_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api_base_url_switcher.h ${CMAKE_CURRENT_LIST_DIR}/api_base_url_switcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_variant.h ${CMAKE_CURRENT_LIST_DIR}/json_variant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wire_json.h ${CMAKE_CURRENT_LIST_DIR}/wire_json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_masking.h ${CMAKE_CURRENT_LIST_DIR}/log_masking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/error_response_mappers.h ${CMAKE_CURRENT_LIST_DIR}/error_response_mappers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/success_response_mappers.h
  ${CMAKE_CURRENT_LIST_DIR}/http_exception_mapper.h ${CMAKE_CURRENT_LIST_DIR}/http_exception_mapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rest_api_client.h ${CMAKE_CURRENT_LIST_DIR}/rest_api_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api_client_default_setting.h ${CMAKE_CURRENT_LIST_DIR}/api_client_default_setting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_server_api_clients.h ${CMAKE_CURRENT_LIST_DIR}/app_server_api_clients.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote_call.h
  ${CMAKE_CURRENT_LIST_DIR}/interceptors/flavor_aware_request_logger.h ${CMAKE_CURRENT_LIST_DIR}/interceptors/flavor_aware_request_logger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interceptors/domain_failover_interceptor.h ${CMAKE_CURRENT_LIST_DIR}/interceptors/domain_failover_interceptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interceptors/access_token_interceptor.h ${CMAKE_CURRENT_LIST_DIR}/interceptors/access_token_interceptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interceptors/update_token_interceptor.h ${CMAKE_CURRENT_LIST_DIR}/interceptors/update_token_interceptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interceptors/connectivity_interceptor.h ${CMAKE_CURRENT_LIST_DIR}/interceptors/connectivity_interceptor.cpp)
