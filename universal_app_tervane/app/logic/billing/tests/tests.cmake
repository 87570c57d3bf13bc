# The balance and partner-programme state and the billing hooks, over in-memory billing
# repositories (and the fake web API for the hooks), on a fake clock.
tervane_test(tervane_billing_state_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_world.h
    ${CMAKE_CURRENT_LIST_DIR}/balance_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/partner_program_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/billing_hooks_test.cpp
    ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.h ${PROJECT_SOURCE_DIR}/data/network/tests/api_test_fixture.cpp
  DEPS universal_app_tervane tervane_test_support tervane_fake_api)

# The buying form: prices from bands, and the store over in-memory billing, directory, proxy and
# orders repositories on a fake clock.
tervane_test(tervane_subscriptions_state_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/billing_world.h
    ${CMAKE_CURRENT_LIST_DIR}/subscription_pricing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subscriptions_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../../proxy/tests/proxy_fakes.h ${CMAKE_CURRENT_LIST_DIR}/../../proxy/tests/proxy_fakes.cpp
  DEPS universal_app_tervane tervane_test_support)
