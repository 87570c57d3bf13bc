# The core configuration builder and its share-link companions.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/singbox_config_builder.h ${CMAKE_CURRENT_LIST_DIR}/singbox_config_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/share_link_extractor.h ${CMAKE_CURRENT_LIST_DIR}/share_link_extractor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_share_links.h ${CMAKE_CURRENT_LIST_DIR}/proxy_share_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pretty_json.h ${CMAKE_CURRENT_LIST_DIR}/pretty_json.cpp)
