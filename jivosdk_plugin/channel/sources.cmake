# The named channel to native code and its desktop form.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/method_channel.h ${CMAKE_CURRENT_LIST_DIR}/method_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop_method_channel.h ${CMAKE_CURRENT_LIST_DIR}/desktop_method_channel.cpp)
list(APPEND PACKAGE_DEPS Qt6::Core QCoro6::Core)
