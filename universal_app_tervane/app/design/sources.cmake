# The start-up registration of the design system: the packaged fonts, the image provider, the
# secret field's accessible, and the language and form factor of the controls. Built as its own
# library so that view tests and the test harness need only the design system, not the whole
# program; the package links it.
tervane_library(tervane_app_design
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/design_system.h ${CMAKE_CURRENT_LIST_DIR}/design_system.cpp
  DEPS tervane_shared tervane_assets tervane_app_images tervane_app_accessibility
       Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick)
target_include_directories(tervane_app_design PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
list(APPEND PACKAGE_DEPS tervane_app_design)
