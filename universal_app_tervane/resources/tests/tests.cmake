tervane_test(tervane_enum_texts_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/enum_texts_test.cpp
  DEPS universal_app_tervane)
