# DirectoryService and DirectoryStore: countries, legal texts, FAQ and feedback.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/directory_service.h ${CMAKE_CURRENT_LIST_DIR}/directory_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory_store.h ${CMAKE_CURRENT_LIST_DIR}/directory_store.cpp
)
