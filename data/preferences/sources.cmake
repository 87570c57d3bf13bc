list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aes_ctr_cipher.h ${CMAKE_CURRENT_LIST_DIR}/aes_ctr_cipher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_preferences.h ${CMAKE_CURRENT_LIST_DIR}/app_preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/encrypted_store.h ${CMAKE_CURRENT_LIST_DIR}/encrypted_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_access.h ${CMAKE_CURRENT_LIST_DIR}/pending_outcome.h
  ${CMAKE_CURRENT_LIST_DIR}/key_value_store.h ${CMAKE_CURRENT_LIST_DIR}/key_value_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/preference_keys.h ${CMAKE_CURRENT_LIST_DIR}/preferences_write_error.h
  ${CMAKE_CURRENT_LIST_DIR}/secret_key_storage.h ${CMAKE_CURRENT_LIST_DIR}/secret_key_storage.cpp)
