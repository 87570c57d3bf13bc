list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/app_platform_config.h ${CMAKE_CURRENT_LIST_DIR}/app_platform_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_options.h ${CMAKE_CURRENT_LIST_DIR}/program_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_command_line.h ${CMAKE_CURRENT_LIST_DIR}/program_command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/useful_methods.h ${CMAKE_CURRENT_LIST_DIR}/useful_methods.cpp)
list(APPEND PACKAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/enum_texts.h ${CMAKE_CURRENT_LIST_DIR}/enum_texts.cpp)
