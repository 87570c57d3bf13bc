# Settings API: the user, tags, allowed addresses, FAQ, password, account deletion and the
# device-only settings; its readers are shared by the other web-API areas.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/wire_fields.h ${CMAKE_CURRENT_LIST_DIR}/wire_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/models/user_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/settings_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/tags_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/access_ip_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/faq_data.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_mappers.h ${CMAKE_CURRENT_LIST_DIR}/settings_mappers.cpp)
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings_api_service.h ${CMAKE_CURRENT_LIST_DIR}/settings_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/settings_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/settings_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/settings_repository_impl.cpp)
