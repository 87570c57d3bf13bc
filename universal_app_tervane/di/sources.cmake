# The application package's registration list.
list(APPEND PACKAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/app_injection.h ${CMAKE_CURRENT_LIST_DIR}/app_injection.cpp)
