# The tickets state over a scripted tickets API, and the chat opener over a scripted channel.
tervane_test(tervane_tickets_state_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tickets_fakes.h ${CMAKE_CURRENT_LIST_DIR}/tickets_fakes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tickets_service_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tickets_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/support_chat_test.cpp
  DEPS universal_app_tervane tervane_test_support)
