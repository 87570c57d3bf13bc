# The view-test harness: loads one QML component offscreen, finds items by objectName, clicks,
# types and grabs images. The design system (controls module, fonts, image provider) is loaded.
if(TERVANE_BUILD_TESTS)
  add_library(tervane_qml_harness STATIC
    ${CMAKE_CURRENT_LIST_DIR}/qml_harness.h ${CMAKE_CURRENT_LIST_DIR}/qml_harness.cpp
    ${CMAKE_CURRENT_LIST_DIR}/opened_links.h ${CMAKE_CURRENT_LIST_DIR}/view_queries.h
    ${CMAKE_CURRENT_LIST_DIR}/accessible_texts.h)
  target_include_directories(tervane_qml_harness PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(tervane_qml_harness
    PUBLIC tervane_test_support tervane_app_design tervane_controlsplugin Qt6::Quick Qt6::Test)
  tervane_warnings(tervane_qml_harness)
endif()
