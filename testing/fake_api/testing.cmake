# The fake web API: used by the packages' tests and by the development run.
option(TERVANE_BUILD_FAKE_API "Build the fake web API and its program for development runs" ON)
if(TERVANE_BUILD_TESTS OR TERVANE_BUILD_FAKE_API)
  add_library(tervane_fake_api STATIC
    ${CMAKE_CURRENT_LIST_DIR}/test_certificate.h ${CMAKE_CURRENT_LIST_DIR}/test_certificate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_request.h ${CMAKE_CURRENT_LIST_DIR}/fake_request.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_response.h ${CMAKE_CURRENT_LIST_DIR}/fake_fault.h
    ${CMAKE_CURRENT_LIST_DIR}/fake_response.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_api_state.h ${CMAKE_CURRENT_LIST_DIR}/fake_api_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_web_api.h ${CMAKE_CURRENT_LIST_DIR}/fake_web_api.cpp
    ${CMAKE_CURRENT_LIST_DIR}/routes/default_routes.h ${CMAKE_CURRENT_LIST_DIR}/routes/default_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/routes/health_routes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/routes/auth_routes.h ${CMAKE_CURRENT_LIST_DIR}/routes/auth_routes.cpp)
  target_include_directories(tervane_fake_api PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(tervane_fake_api PUBLIC tervane_shared Qt6::Network Qt6::HttpServer OpenSSL::Crypto)
  tervane_warnings(tervane_fake_api)
  include(${CMAKE_CURRENT_LIST_DIR}/areas/sources.cmake)

  # The development run's server: plain HTTP on loopback with the sample account.
  add_executable(tervane_fake_api_server ${CMAKE_CURRENT_LIST_DIR}/fake_api_main.cpp)
  set_target_properties(tervane_fake_api_server PROPERTIES OUTPUT_NAME tervane-fake-api)
  target_link_libraries(tervane_fake_api_server PRIVATE tervane_fake_api)
  tervane_warnings(tervane_fake_api_server)
endif()
