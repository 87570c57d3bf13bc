tervane_test(tervane_controls_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/theme_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/buttons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_fields_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/state_blocks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paginated_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gallery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shadows_test.cpp
  DEPS tervane_qml_harness)
qt_add_resources(tervane_controls_tests "tervane_controls_gallery"
  PREFIX "/gallery"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${CMAKE_CURRENT_LIST_DIR}/ControlsGallery.qml)
target_compile_definitions(tervane_controls_tests PRIVATE
  TERVANE_GALLERY_PNG="${CMAKE_BINARY_DIR}/controls_gallery.png")
# No colour is spelled out outside the theme (grep-like check over the product's sources).
add_test(NAME tervane_theme_literals_check
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check_theme_literals.cmake)
