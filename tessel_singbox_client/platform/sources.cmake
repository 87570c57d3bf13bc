# The core client: the models it speaks in, the platform interface and its facade, and the desktop
# platform (daemon manager and worker, gRPC bridge, stream loops).
set(_models ${CMAKE_CURRENT_LIST_DIR}/../models)
list(APPEND PACKAGE_SOURCES
  ${_models}/daemon_readiness.h
  ${_models}/engine_options.h ${_models}/engine_options.cpp
  ${_models}/log_entry.h ${_models}/log_entry.cpp
  ${_models}/outbound_group.h
  ${_models}/service_state.h
  ${_models}/session_options.h
  ${_models}/traffic_stats.h
  ${CMAKE_CURRENT_LIST_DIR}/async/event_loop_post.h ${CMAKE_CURRENT_LIST_DIR}/async/event_loop_post.cpp
  ${CMAKE_CURRENT_LIST_DIR}/async/settable.h ${CMAKE_CURRENT_LIST_DIR}/async/exclusive_turn.h
  ${CMAKE_CURRENT_LIST_DIR}/event_stream.h
  ${CMAKE_CURRENT_LIST_DIR}/singbox_client.h ${CMAKE_CURRENT_LIST_DIR}/singbox_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singbox_errors.h ${CMAKE_CURRENT_LIST_DIR}/singbox_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/singbox_platform_interface.h
  ${CMAKE_CURRENT_LIST_DIR}/desktop/application_worker.h ${CMAKE_CURRENT_LIST_DIR}/desktop/application_worker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_channel.h ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_messages.h ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_message_limit.h
  ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_service_manager.h ${CMAKE_CURRENT_LIST_DIR}/desktop/daemon_service_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/desktop_environment.h
  ${CMAKE_CURRENT_LIST_DIR}/desktop/grpc_call.h ${CMAKE_CURRENT_LIST_DIR}/desktop/grpc_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/grpc_completion_queue.h ${CMAKE_CURRENT_LIST_DIR}/desktop/grpc_completion_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/loop_control.h ${CMAKE_CURRENT_LIST_DIR}/desktop/loop_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/process_runner.h ${CMAKE_CURRENT_LIST_DIR}/desktop/process_runner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/singbox_desktop.h ${CMAKE_CURRENT_LIST_DIR}/desktop/singbox_desktop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/desktop/singbox_desktop_loops.cpp)
