# Support tickets: TicketsService, TicketsStore and the phone chat's opener.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ticket_ui_mode.h
  ${CMAKE_CURRENT_LIST_DIR}/tickets_merge.h ${CMAKE_CURRENT_LIST_DIR}/tickets_merge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_service.h ${CMAKE_CURRENT_LIST_DIR}/tickets_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tickets_store.h ${CMAKE_CURRENT_LIST_DIR}/tickets_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support_chat.h ${CMAKE_CURRENT_LIST_DIR}/support_chat.cpp)
