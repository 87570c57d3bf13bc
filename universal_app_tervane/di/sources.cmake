# The composition root: the program (di/program.h) and the steps it takes, every package's
# registration list, the initializer that runs them, the hooks' wiring, the shells' store providers
# and the application shell composed from them.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/data_injection.h ${CMAKE_CURRENT_LIST_DIR}/data_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/domain_injection.h ${CMAKE_CURRENT_LIST_DIR}/domain_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/billing_injection.h ${CMAKE_CURRENT_LIST_DIR}/billing_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_injection.h ${CMAKE_CURRENT_LIST_DIR}/app_injection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_use_cases.h ${CMAKE_CURRENT_LIST_DIR}/service_use_cases.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_initializer.h ${CMAKE_CURRENT_LIST_DIR}/app_initializer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application_shell.h ${CMAKE_CURRENT_LIST_DIR}/application_shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feature_billing_hook.h ${CMAKE_CURRENT_LIST_DIR}/feature_billing_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/feature_proxy_renewal_hook.h ${CMAKE_CURRENT_LIST_DIR}/feature_proxy_renewal_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hook_registration.h ${CMAKE_CURRENT_LIST_DIR}/hook_registration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program.h ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_parts.h ${CMAKE_CURRENT_LIST_DIR}/program_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/request_handler_wiring.h ${CMAKE_CURRENT_LIST_DIR}/request_handler_wiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell_providers.h ${CMAKE_CURRENT_LIST_DIR}/shell_providers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_factories.h)
