# Billing entities, repository interfaces and use cases.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/entities/money.h ${CMAKE_CURRENT_LIST_DIR}/entities/money.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entities/billing_models.h ${CMAKE_CURRENT_LIST_DIR}/entities/billing_models.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repositories/balance_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/repositories/extend_repository.h
  ${CMAKE_CURRENT_LIST_DIR}/usecases/billing_use_cases.h)
