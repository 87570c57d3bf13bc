# Billing wire models, mappers, API clients, data sources and repositories.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/models/billing_data.h ${CMAKE_CURRENT_LIST_DIR}/models/billing_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mappers/billing_data_mappers.h ${CMAKE_CURRENT_LIST_DIR}/mappers/billing_data_mappers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/billing_api_clients.h
  ${CMAKE_CURRENT_LIST_DIR}/api/balance_api_service.h ${CMAKE_CURRENT_LIST_DIR}/api/balance_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/api/extend_api_service.h ${CMAKE_CURRENT_LIST_DIR}/api/extend_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_sources/balance_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/data_sources/balance_remote_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/data_sources/balance_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_sources/billing_mock_data_sources.h
  ${CMAKE_CURRENT_LIST_DIR}/data_sources/billing_mock_data_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repositories/billing_repositories.h
  ${CMAKE_CURRENT_LIST_DIR}/repositories/billing_repositories.cpp)
