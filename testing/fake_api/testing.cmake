# The fake web API: used by the packages' tests and by the development run.
if(TERVANE_BUILD_TESTS)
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
endif()
