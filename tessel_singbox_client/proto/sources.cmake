# The daemon protocol: protoc and the gRPC plugin generate the messages and service stubs at build
# time. The generated code gets its own small library, outside our warning flags, and its headers
# are included as system headers ("tessel_singbox_client/proto/daemon.grpc.pb.h").
set(_proto_root ${CMAKE_BINARY_DIR}/generated/proto)
set(_proto_out ${_proto_root}/tessel_singbox_client/proto)
set(_proto_files daemon.proto singbox_desktop.proto)
set(_proto_generated)
foreach(_name daemon singbox_desktop)
  list(APPEND _proto_generated
    ${_proto_out}/${_name}.pb.cc ${_proto_out}/${_name}.pb.h
    ${_proto_out}/${_name}.grpc.pb.cc ${_proto_out}/${_name}.grpc.pb.h)
endforeach()

add_custom_command(
  OUTPUT ${_proto_generated}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_proto_out}
  COMMAND ${Protobuf_PROTOC_EXECUTABLE} --proto_path=${CMAKE_CURRENT_LIST_DIR}
          --cpp_out=${_proto_out} --grpc_out=${_proto_out}
          --plugin=protoc-gen-grpc=${GRPC_CPP_PLUGIN} ${_proto_files}
  COMMAND ${CMAKE_COMMAND} -DDIR=${_proto_out} -P ${CMAKE_CURRENT_LIST_DIR}/rename_namespace.cmake
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/daemon.proto ${CMAKE_CURRENT_LIST_DIR}/singbox_desktop.proto
          ${CMAKE_CURRENT_LIST_DIR}/rename_namespace.cmake
  COMMENT "Generating the daemon protocol (protobuf and gRPC)"
  VERBATIM)

# Of the package's type: linked statically into a shared package, its messages would be
# registered twice, once by the package and once by each program that also links it.
add_library(tessel_singbox_proto ${TERVANE_LIBRARY_TYPE} ${_proto_generated})
set_target_properties(tessel_singbox_proto PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(tessel_singbox_proto SYSTEM PUBLIC ${_proto_root})
target_link_libraries(tessel_singbox_proto PUBLIC protobuf::libprotobuf PkgConfig::GRPCPP)

list(APPEND PACKAGE_DEPS tessel_singbox_proto)
