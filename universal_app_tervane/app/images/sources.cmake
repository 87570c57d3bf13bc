# Pictures for the views: the image loader behind the "tervane" image provider, and the network
# and style handling of the SVG pictures it loads. Built as its own library so that the design
# system, and through it view tests and the test harness, need not link the whole program.
tervane_library(tervane_app_images
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/http_get.h ${CMAKE_CURRENT_LIST_DIR}/http_get.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_loader.h ${CMAKE_CURRENT_LIST_DIR}/image_loader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_source.h ${CMAKE_CURRENT_LIST_DIR}/image_source.cpp
    ${CMAKE_CURRENT_LIST_DIR}/network_svg_cache.h ${CMAKE_CURRENT_LIST_DIR}/network_svg_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/svg_style_inlining.h ${CMAKE_CURRENT_LIST_DIR}/svg_style_inlining.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tervane_image_provider.h ${CMAKE_CURRENT_LIST_DIR}/tervane_image_provider.cpp
  DEPS tervane_shared tervane_assets Qt6::Gui Qt6::Network Qt6::Qml Qt6::Quick Qt6::Svg QCoro6::Core)
target_include_directories(tervane_app_images PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
list(APPEND PACKAGE_DEPS tervane_app_images)
