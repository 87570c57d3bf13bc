# Stand-ins for the program's stores, handed to the screens by the view tests: each fake's
# QML-facing members carry the real store's names and types, which the contract test checks.
if(TERVANE_BUILD_TESTS)
  add_library(tervane_fake_stores STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fake_balance_store.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_billing_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_checker_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_developer_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_filter_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_logo_store.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_navigation.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_proxy_detail_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_proxy_store.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_settings_screens.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_shop_stores.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_support_stores.h)
  target_include_directories(tervane_fake_stores PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(tervane_fake_stores PUBLIC universal_app_tervane Qt6::Qml Qt6::Quick)
  tervane_moc_collection_without_header_cache(tervane_fake_stores)
  tervane_warnings(tervane_fake_stores)

  # Every fake against the real store's meta-object: a renamed or retyped store member fails here
  # instead of passing every view test and breaking the screen.
  tervane_test(tervane_fake_store_contract_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fake_store_contract_test.cpp
    DEPS tervane_fake_stores universal_app_tervane Qt6::Quick Qt6::Test)
endif()
