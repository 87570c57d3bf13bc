# Profile assembler of the share-link import.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/config_assembler.h ${CMAKE_CURRENT_LIST_DIR}/config_assembler.cpp)
