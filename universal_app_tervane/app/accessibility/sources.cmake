# What assistive tools read of the controls beyond the toolkit's own interfaces: the secret field
# that never gives its text away. Its own library, like the design system that installs it.
tervane_library(tervane_app_accessibility
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/secret_field_accessible.h ${CMAKE_CURRENT_LIST_DIR}/secret_field_accessible.cpp
  DEPS Qt6::Gui Qt6::Quick)
target_include_directories(tervane_app_accessibility PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
list(APPEND PACKAGE_DEPS tervane_app_accessibility)
