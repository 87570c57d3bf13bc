# Settings of the build. The defaults are the service's own values; packagers may override them.
set(TERVANE_FLAVOR "production" CACHE STRING "Server flavour: production or develop")
set_property(CACHE TERVANE_FLAVOR PROPERTY STRINGS production develop)
set(TERVANE_API_HOST_MAIN "api.tervane.com" CACHE STRING "Web-API host on the main domain")
set(TERVANE_API_HOST_SECONDARY "web.tervane-api.net" CACHE STRING "Web-API host on the API domain")
set(TERVANE_API_HOST_DEVELOP "dev.tervane-api.net" CACHE STRING "Development web-API host on the API domain")
set(TERVANE_API_PATH "/api/web/v1/1" CACHE STRING "Path of every web-API base URL")
set(TERVANE_BASIC_AUTH_NAME "" CACHE STRING "Basic-authentication user of the web API (empty in release)")
set(TERVANE_BASIC_AUTH_PASSWORD "" CACHE STRING "Basic-authentication password of the web API (empty in release)")
# SHA-256 of the developer-mode password, 64 lower-case hexadecimal characters.
set(TERVANE_DEV_PASSWORD_SHA256 "27ddbefd5e64230bf92d7f468f62409ea5f219abbb2e536fac08ed9189b40b6b" CACHE STRING "Developer-mode password digest")

if(NOT TERVANE_FLAVOR MATCHES "^(production|develop)$")
  message(FATAL_ERROR "TERVANE_FLAVOR must be production or develop, not '${TERVANE_FLAVOR}'")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
