# Proxy API and repository: purchased and MTProto proxies, the device's protocol choices, the
# selection and the public exit address.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../local_db/proxy_protocol_store.h
  ${CMAKE_CURRENT_LIST_DIR}/json_to_bool.h ${CMAKE_CURRENT_LIST_DIR}/json_to_bool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/models/proxy_data.h ${CMAKE_CURRENT_LIST_DIR}/models/proxy_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/models/mt_proxy_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/public_ip_info_data.h ${CMAKE_CURRENT_LIST_DIR}/models/public_ip_info_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_mappers.h ${CMAKE_CURRENT_LIST_DIR}/proxy_mappers.cpp)
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/public_ip_info_url.h ${CMAKE_CURRENT_LIST_DIR}/public_ip_info_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_api_service.h ${CMAKE_CURRENT_LIST_DIR}/proxy_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/proxy_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/proxy_repository_impl.cpp)
