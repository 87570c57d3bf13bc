# Balance, partner-programme and buying-form state.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/balance_service.h ${CMAKE_CURRENT_LIST_DIR}/balance_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balance_store.h ${CMAKE_CURRENT_LIST_DIR}/balance_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/partner_program_service.h ${CMAKE_CURRENT_LIST_DIR}/partner_program_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/partner_program_store.h ${CMAKE_CURRENT_LIST_DIR}/partner_program_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_image_url.h ${CMAKE_CURRENT_LIST_DIR}/server_image_url.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subscription_pricing.h ${CMAKE_CURRENT_LIST_DIR}/subscription_pricing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subscriptions_service.h ${CMAKE_CURRENT_LIST_DIR}/subscriptions_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subscriptions_store.h ${CMAKE_CURRENT_LIST_DIR}/subscriptions_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subscriptions_store_order.cpp)
