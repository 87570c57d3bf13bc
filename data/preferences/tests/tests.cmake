tervane_test(tervane_preferences_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/key_value_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/encrypted_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app_preferences_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_storage_test.cpp
  DEPS tervane_data tervane_test_support)

# One start of the preferences over the real secret service, run by the real-keyring test.
add_executable(tervane_key_storage_probe ${CMAKE_CURRENT_LIST_DIR}/key_storage_probe.cpp)
target_link_libraries(tervane_key_storage_probe PRIVATE tervane_data tervane_test_support)
tervane_warnings(tervane_key_storage_probe)

# A real desktop keyring (gnome-keyring) on a session bus of the test's own.
tervane_test(tervane_real_keyring_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/real_keyring_test.cpp
  DEPS tervane_data tervane_test_support)
add_dependencies(tervane_real_keyring_tests tervane_key_storage_probe)
target_compile_definitions(tervane_real_keyring_tests PRIVATE
  TERVANE_KEY_STORAGE_PROBE="$<TARGET_FILE:tervane_key_storage_probe>")

# The same keyring in this one process, across a lock and an unlock; gcr's scripted prompter
# (libgcr-base-3, which gnome-keyring brings) answers the unlock prompts.
find_library(TERVANE_GCR_BASE NAMES gcr-base-3 libgcr-base-3.so.1)
if(TERVANE_GCR_BASE)
  tervane_test(tervane_keyring_session_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/keyring_session_test.cpp
    DEPS tervane_data tervane_test_support PkgConfig::LIBSECRET ${TERVANE_GCR_BASE})
  add_dependencies(tervane_keyring_session_tests tervane_key_storage_probe)
  target_compile_definitions(tervane_keyring_session_tests PRIVATE
    TERVANE_KEY_STORAGE_PROBE="$<TARGET_FILE:tervane_key_storage_probe>")
endif()
