# The billing hooks: how the shell reaches billing and how proxy renewal reaches it.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/feature_billing_hook.h ${CMAKE_CURRENT_LIST_DIR}/feature_billing_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feature_proxy_renewal_hook.h ${CMAKE_CURRENT_LIST_DIR}/feature_proxy_renewal_hook.cpp)
