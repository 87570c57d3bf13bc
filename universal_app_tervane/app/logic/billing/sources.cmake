# Balance and partner-programme state.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/balance_service.h ${CMAKE_CURRENT_LIST_DIR}/balance_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balance_store.h ${CMAKE_CURRENT_LIST_DIR}/balance_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/partner_program_service.h ${CMAKE_CURRENT_LIST_DIR}/partner_program_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/partner_program_store.h ${CMAKE_CURRENT_LIST_DIR}/partner_program_store.cpp)
