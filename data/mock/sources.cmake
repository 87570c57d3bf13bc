# Mock data sources: fixed answers for development, read with the live readers and mappers.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/stack_trace.h ${CMAKE_CURRENT_LIST_DIR}/stack_trace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mock_setup.h
  ${CMAKE_CURRENT_LIST_DIR}/mock_error.h ${CMAKE_CURRENT_LIST_DIR}/mock_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_mock_data.h ${CMAKE_CURRENT_LIST_DIR}/auth_mock_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auth_mock_data_source.h ${CMAKE_CURRENT_LIST_DIR}/auth_mock_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_mock_data_source.h ${CMAKE_CURRENT_LIST_DIR}/tickets_mock_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_mock_data.h ${CMAKE_CURRENT_LIST_DIR}/proxy_mock_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_mock_data_source.h ${CMAKE_CURRENT_LIST_DIR}/proxy_mock_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_mock_data.h ${CMAKE_CURRENT_LIST_DIR}/settings_mock_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_mock_data_source.h ${CMAKE_CURRENT_LIST_DIR}/settings_mock_data_source.cpp)
