# Support tickets API: tickets, their messages, replies and read marks.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/models/ticket_data.h
  ${CMAKE_CURRENT_LIST_DIR}/models/message_data.h ${CMAKE_CURRENT_LIST_DIR}/models/message_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/models/create_ticket_data.h ${CMAKE_CURRENT_LIST_DIR}/models/create_ticket_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_mappers.h ${CMAKE_CURRENT_LIST_DIR}/tickets_mappers.cpp)
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tickets_api_service.h ${CMAKE_CURRENT_LIST_DIR}/tickets_api_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_data_source.h
  ${CMAKE_CURRENT_LIST_DIR}/tickets_remote_data_source.h ${CMAKE_CURRENT_LIST_DIR}/tickets_remote_data_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/tickets_repository_impl.cpp)
