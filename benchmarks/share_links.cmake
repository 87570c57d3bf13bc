# Share-link import and core configuration building.
tervane_benchmark(share_links_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/share_links_benchmark.cpp
  DEPS universal_app_tervane)
