# Settings of the build. The defaults are the service's own values; packagers may override them.
set(TERVANE_FLAVOR "production" CACHE STRING "Server flavour: production or develop")
set_property(CACHE TERVANE_FLAVOR PROPERTY STRINGS production develop)
set(TERVANE_API_HOST_MAIN "api.tervane.com" CACHE STRING "Web-API host on the main domain")
set(TERVANE_API_HOST_SECONDARY "web.tervane-api.net" CACHE STRING "Web-API host on the API domain")
set(TERVANE_API_HOST_DEVELOP "dev.tervane-api.net" CACHE STRING "Development web-API host on the API domain")
set(TERVANE_API_PATH "/api/web/v1/1" CACHE STRING "Path of every web-API base URL")
# SHA-256 of the developer-mode password, 64 lower-case hexadecimal characters.
set(TERVANE_DEV_PASSWORD_SHA256 "27ddbefd5e64230bf92d7f468f62409ea5f219abbb2e536fac08ed9189b40b6b" CACHE STRING "Developer-mode password digest")
# The developer mock proxy: defaults of the stored developer settings.
set(TERVANE_DEBUG_MOCK_IP "203.0.113.10" CACHE STRING "IPv4 address of the developer mock proxy")
set(TERVANE_DEBUG_MOCK_USERNAME "Hc8pLr3m" CACHE STRING "User name of the developer mock proxy")
set(TERVANE_DEBUG_MOCK_PASSWORD "Tn4bWk2s" CACHE STRING "Password of the developer mock proxy")
# The service's public web site, opened by the "More options" settings block.
set(TERVANE_SITE_URL "https://tervane.com" CACHE STRING "Public web site of the service (https)")
# The application's page in the store: the update page and dialog open the store's own link
# ("market://details?id=" and the identifier) and, when that is refused, the web page with the
# identifier as its "id" query parameter (https).
set(TERVANE_STORE_APP_ID "com.tervane.app" CACHE STRING "Identifier of the application in the store")
set(TERVANE_STORE_WEB_URL "https://play.google.com/store/apps/details" CACHE STRING "Web page of the store's application details (https)")
# The program's name on the desktop: a reverse-DNS name that the desktop entry, the software-centre
# metadata and the icon are named after, and that the program gives the desktop for its windows.
set(TERVANE_APP_ID "com.tervane.client" CACHE STRING "Desktop application identifier (reverse-DNS)")
if(NOT TERVANE_APP_ID MATCHES "^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+$")
  message(FATAL_ERROR "TERVANE_APP_ID must be a reverse-DNS name in lower case, not '${TERVANE_APP_ID}'")
endif()
# The application's name: it names the configuration folder, and X11 desktops read it as the
# window's class, which the desktop entry names so that a dock matches the window to its entry.
set(TERVANE_WINDOW_CLASS "tervane")
# The service's control panel; referral links on this host are not offered for sharing.
set(TERVANE_CONTROL_PANEL_HOST "panel.tervane.com" CACHE STRING "Host name of the service's control panel")

# Third-party services of the proxy checker and the speed test (host names; HTTPS or plain HTTP
# is chosen by each measurement).
set(TERVANE_IP_ECHO_HOST "ipinfo.io" CACHE STRING "IP-echo service answering GET /json with the caller's address under \"ip\"")
set(TERVANE_SPEED_TEST_HOST "speed.cloudflare.com" CACHE STRING "Speed-test service answering /__down?bytes=N and /__up")
set(TERVANE_LATENCY_PROBE_HOST "www.google.com" CACHE STRING "Connectivity probe answering / over HTTPS and /generate_204 over HTTP")

# Public IP-information service: its root URL answers over HTTPS with {"ip", "country_code", ...}.
set(TERVANE_IP_INFO_URL "https://ipwho.is" CACHE STRING "Root URL of the public IP-information service")
# Mock data sources of development builds: sign-in with this password or this address fails on
# purpose, to show the error path.
set(TERVANE_MOCK_LOGIN_PASSWORD "zorp5803" CACHE STRING "Password that the mock sign-in refuses")
set(TERVANE_MOCK_TEST_EMAIL "blocked@mock.tervane.test" CACHE STRING "Address that the mock auth source refuses")
set(TERVANE_MOCK_PROXY_USERNAME "mock-user" CACHE STRING "User name of the sample proxies of the mock data")
set(TERVANE_MOCK_PROXY_PASSWORD "mock-proxy-pass" CACHE STRING "Password of the sample proxies of the mock data")
set(TERVANE_MOCK_USER_EMAIL "user@mock.tervane.test" CACHE STRING "E-mail of the mock settings source's user")

# The support chat's channel identifier, issued by the chat service for the operator's account
# (10 letters and digits); sent with every chat session set-up. Empty until one is issued.
set(TERVANE_JIVO_CHANNEL_ID "" CACHE STRING "Channel identifier of the support chat service")
if(NOT TERVANE_JIVO_CHANNEL_ID STREQUAL "" AND NOT TERVANE_JIVO_CHANNEL_ID MATCHES "^[A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9][A-Za-z0-9]$")
  message(FATAL_ERROR "TERVANE_JIVO_CHANNEL_ID must be 10 letters and digits, not '${TERVANE_JIVO_CHANNEL_ID}'")
endif()

if(NOT TERVANE_FLAVOR MATCHES "^(production|develop)$")
  message(FATAL_ERROR "TERVANE_FLAVOR must be production or develop, not '${TERVANE_FLAVOR}'")
endif()

# Switches meant for development (a console that carries every log line) work in test and
# develop builds only; a production build ignores them.
if(TERVANE_BUILD_TESTS OR TERVANE_FLAVOR STREQUAL "develop")
  set(TERVANE_DEVELOPMENT_OPTIONS true)
else()
  set(TERVANE_DEVELOPMENT_OPTIONS false)
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
