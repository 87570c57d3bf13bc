tervane_test(tervane_mock_sources_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mock_sources_test.cpp
  DEPS tervane_data)
