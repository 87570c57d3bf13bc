# MainService and MainStore: the main shell's navigation state and session start.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/main_service.h ${CMAKE_CURRENT_LIST_DIR}/main_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_store.h ${CMAKE_CURRENT_LIST_DIR}/main_store.cpp
)
