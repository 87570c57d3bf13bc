# The shell's frame views on their own in the view-test harness: what they draw, pixel by pixel,
# how the desktop's window sheet moves, how the glass panel blurs what lies behind it, and what
# waits for the first frame.
tervane_test(tervane_shell_frame_view_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scaffold_background_test.cpp ${CMAKE_CURRENT_LIST_DIR}/overlay_motion_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/glass_blur_test.cpp ${CMAKE_CURRENT_LIST_DIR}/first_frame_watch_test.cpp
  DEPS universal_app_tervane tervane_qml_harness tervane_shellplugin Qt6::Quick Qt6::Svg Qt6::Test)
