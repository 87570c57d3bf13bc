tervane_test(tervane_images_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/image_source_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/svg_style_inlining_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/image_loader_test.cpp
  DEPS tervane_app_images)
