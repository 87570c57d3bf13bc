# LocaleService and LocaleStore: the language and the theme flags.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/locale_service.h ${CMAKE_CURRENT_LIST_DIR}/locale_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale_store.h ${CMAKE_CURRENT_LIST_DIR}/locale_store.cpp
)
