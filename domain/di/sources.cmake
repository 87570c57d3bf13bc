list(APPEND PACKAGE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/domain_injection.h ${CMAKE_CURRENT_LIST_DIR}/domain_injection.cpp)
