# The packaged assets (fonts, icons, flags, pictures), compiled in under ":/assets/...". Linking
# tervane_assets brings the resources along; the font and icon licences are listed in NOTICE.
include_guard(GLOBAL)

file(GLOB_RECURSE _tervane_asset_files CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/fonts/*.ttf
  ${CMAKE_CURRENT_LIST_DIR}/icons/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/flags/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/images/*.svg
  ${CMAKE_CURRENT_LIST_DIR}/images/*.png)
list(SORT _tervane_asset_files)

# Of the packages' type: the design-system library and the controls module both link it, so as a
# static library its code and resources would be in a shared package and in the program at once.
add_library(tervane_assets ${TERVANE_LIBRARY_TYPE}
  ${CMAKE_CURRENT_LIST_DIR}/asset_paths.h ${CMAKE_CURRENT_LIST_DIR}/asset_paths.cpp)
target_include_directories(tervane_assets PUBLIC ${TERVANE_INCLUDE_ROOT} ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(tervane_assets PUBLIC Qt6::Core)
tervane_warnings(tervane_assets)
qt_add_resources(tervane_assets "tervane_assets"
  PREFIX "/assets"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_tervane_asset_files})
