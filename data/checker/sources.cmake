# Proxy checker and speed test: measuring engines that speak HTTP/1.1, HTTP CONNECT and SOCKS5
# themselves over QSslSocket, with every wait on the injected clock.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/checker_endpoints.h ${CMAKE_CURRENT_LIST_DIR}/checker_endpoints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_body_decoder.h ${CMAKE_CURRENT_LIST_DIR}/http_body_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/http_response_head.h ${CMAKE_CURRENT_LIST_DIR}/http_response_head.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe_context.h ${CMAKE_CURRENT_LIST_DIR}/probe_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/probe_environment.h
  ${CMAKE_CURRENT_LIST_DIR}/probe_socket.h ${CMAKE_CURRENT_LIST_DIR}/probe_socket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxied_http_client.h ${CMAKE_CURRENT_LIST_DIR}/proxied_http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_checker.h ${CMAKE_CURRENT_LIST_DIR}/proxy_checker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_handshakes.h ${CMAKE_CURRENT_LIST_DIR}/proxy_handshakes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speed_test.h ${CMAKE_CURRENT_LIST_DIR}/speed_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wakeup.h)
