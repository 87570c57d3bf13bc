# Pictures for the views: the image loader behind the "tervane" image provider, and the start-up
# registration of the design system (fonts, provider, language and form factor of the controls).
# Built as its own library so that view tests and the test harness need only the design system,
# not the whole program; the package links it.
tervane_library(tervane_app_images
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/design_system.h ${CMAKE_CURRENT_LIST_DIR}/design_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/secret_field_accessible.h ${CMAKE_CURRENT_LIST_DIR}/secret_field_accessible.cpp
    ${CMAKE_CURRENT_LIST_DIR}/http_get.h ${CMAKE_CURRENT_LIST_DIR}/http_get.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_loader.h ${CMAKE_CURRENT_LIST_DIR}/image_loader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_source.h ${CMAKE_CURRENT_LIST_DIR}/image_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/network_svg_cache.h ${CMAKE_CURRENT_LIST_DIR}/network_svg_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/svg_style_inlining.h ${CMAKE_CURRENT_LIST_DIR}/svg_style_inlining.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tervane_image_provider.h ${CMAKE_CURRENT_LIST_DIR}/tervane_image_provider.cpp
  DEPS tervane_shared tervane_assets Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick Qt6::Svg QCoro6::Core QCoro6::Network)
target_include_directories(tervane_app_images PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
list(APPEND PACKAGE_DEPS tervane_app_images)
