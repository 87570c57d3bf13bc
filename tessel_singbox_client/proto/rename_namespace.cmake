# Renames the C++ namespace of the generated `daemon` package: `namespace daemon` clashes with
# glibc's daemon() function. Only C++ scopes change; the wire names and the method paths
# ("/daemon.StartedService/...") are strings in the generated code and stay as they are.
# Usage: cmake -DDIR=<folder of the generated files> -P rename_namespace.cmake
file(GLOB _generated ${DIR}/daemon.pb.h ${DIR}/daemon.pb.cc ${DIR}/daemon.grpc.pb.h ${DIR}/daemon.grpc.pb.cc)
if(NOT _generated)
  message(FATAL_ERROR "no generated daemon protocol files in ${DIR}")
endif()
foreach(_file ${_generated})
  file(READ ${_file} _content)
  string(REPLACE "namespace daemon {" "namespace daemon_rpc {" _content "${_content}")
  string(REPLACE "// namespace daemon\n" "// namespace daemon_rpc\n" _content "${_content}")
  string(REPLACE "::daemon::" "::daemon_rpc::" _content "${_content}")
  file(WRITE ${_file} "${_content}")
endforeach()
