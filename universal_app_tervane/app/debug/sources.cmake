# The developer mode's stores: the process's DebugStore and the logo taps' LogoStore.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/debug_store.h ${CMAKE_CURRENT_LIST_DIR}/debug_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logo_store.h ${CMAKE_CURRENT_LIST_DIR}/logo_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logo_store_factory.h ${CMAKE_CURRENT_LIST_DIR}/logo_store_factory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_log_source.h ${CMAKE_CURRENT_LIST_DIR}/native_log_source.cpp
)
