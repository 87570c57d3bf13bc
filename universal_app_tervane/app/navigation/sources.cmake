# Navigation for code without a view: router operations, snack bars, sheets, dialogs, side panel.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/navigation_service.h ${CMAKE_CURRENT_LIST_DIR}/navigation_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/one_shot.h
  ${CMAKE_CURRENT_LIST_DIR}/overlay_model.h ${CMAKE_CURRENT_LIST_DIR}/overlay_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_navigator.h ${CMAKE_CURRENT_LIST_DIR}/panel_navigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snack_bar_queue.h ${CMAKE_CURRENT_LIST_DIR}/snack_bar_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snack_bar_type.h
)
