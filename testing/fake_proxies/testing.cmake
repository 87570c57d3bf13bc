# Loopback stand-ins for the proxy checker and the speed test: an HTTP CONNECT proxy, a SOCKS5
# proxy, the IP-echo and speed-test services behind them, servers that hang, TLS material and a
# fake-clock driver.
if(TERVANE_BUILD_TESTS)
  add_library(tervane_fake_proxies STATIC
    ${CMAKE_CURRENT_LIST_DIR}/clock_driver.h ${CMAKE_CURRENT_LIST_DIR}/clock_driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_http_proxy.h ${CMAKE_CURRENT_LIST_DIR}/fake_http_proxy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_http_service.h ${CMAKE_CURRENT_LIST_DIR}/fake_http_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_ip_echo_service.h ${CMAKE_CURRENT_LIST_DIR}/fake_ip_echo_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_socks5_proxy.h ${CMAKE_CURRENT_LIST_DIR}/fake_socks5_proxy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fake_speed_test_service.h ${CMAKE_CURRENT_LIST_DIR}/fake_speed_test_service.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loopback_proxy.h ${CMAKE_CURRENT_LIST_DIR}/loopback_proxy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loopback_server.h ${CMAKE_CURRENT_LIST_DIR}/loopback_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loopback_target.h
    ${CMAKE_CURRENT_LIST_DIR}/loopback_tls.h ${CMAKE_CURRENT_LIST_DIR}/loopback_tls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/silent_server.h ${CMAKE_CURRENT_LIST_DIR}/silent_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tunnel_relay.h ${CMAKE_CURRENT_LIST_DIR}/tunnel_relay.cpp)
  target_include_directories(tervane_fake_proxies PUBLIC ${TERVANE_INCLUDE_ROOT})
  target_link_libraries(tervane_fake_proxies PUBLIC tervane_test_support Qt6::Network OpenSSL::Crypto)
  tervane_warnings(tervane_fake_proxies)
endif()
