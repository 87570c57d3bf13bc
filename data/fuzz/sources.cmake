# libFuzzer target over the JSON readers and mappers of the web-API areas. Built only in a clang
# build with TERVANE_BUILD_FUZZERS=ON (see scripts/fuzz). It compiles the readers and what they
# use from source, so it needs none of the packages' coroutine code.
if(TERVANE_BUILD_FUZZERS)
  file(GLOB _fuzz_entity_sources CONFIGURE_DEPENDS ${TERVANE_INCLUDE_ROOT}/domain/entities/*.h
       ${TERVANE_INCLUDE_ROOT}/domain/entities/*.cpp)
  set(_data ${TERVANE_INCLUDE_ROOT}/data)
  add_executable(tervane_wire_mappers_fuzzer
    ${CMAKE_CURRENT_LIST_DIR}/wire_mappers_fuzzer.cpp
    ${_data}/network/wire_json.h ${_data}/network/wire_json.cpp
    ${_data}/settings/wire_fields.cpp ${_data}/settings/settings_mappers.cpp
    ${_data}/proxy/json_to_bool.cpp ${_data}/proxy/proxy_mappers.cpp
    ${_data}/proxy/models/proxy_data.cpp
    ${_data}/proxy/models/public_ip_info_data.cpp
    ${_data}/orders/order_data_mapper.cpp
    ${_data}/directory/directory_mappers.cpp
    ${_data}/tickets/models/message_data.cpp
    ${_data}/tickets/models/create_ticket_data.cpp ${_data}/tickets/tickets_mappers.cpp
    ${_fuzz_entity_sources}
    ${TERVANE_INCLUDE_ROOT}/domain/enums/domain_enums.h
    ${TERVANE_INCLUDE_ROOT}/shared/enums/shared_enums.h ${TERVANE_INCLUDE_ROOT}/shared/enums/shared_enums.cpp
    ${TERVANE_INCLUDE_ROOT}/shared/logging/app_logger.h ${TERVANE_INCLUDE_ROOT}/shared/logging/app_logger.cpp
    ${TERVANE_INCLUDE_ROOT}/shared/logging/log.h ${TERVANE_INCLUDE_ROOT}/shared/logging/log.cpp
    ${TERVANE_INCLUDE_ROOT}/shared/logging/secret_masking.h ${TERVANE_INCLUDE_ROOT}/shared/logging/secret_masking.cpp
    ${TERVANE_INCLUDE_ROOT}/shared/constants/env_constants.h ${TERVANE_INCLUDE_ROOT}/shared/constants/env_constants.cpp)
  target_include_directories(tervane_wire_mappers_fuzzer PRIVATE ${TERVANE_INCLUDE_ROOT} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(tervane_wire_mappers_fuzzer PRIVATE Qt6::Core Qt6::Network QCoro6::Core nlohmann_json::nlohmann_json)
  target_compile_options(tervane_wire_mappers_fuzzer PRIVATE
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tervane_wire_mappers_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
  tervane_warnings(tervane_wire_mappers_fuzzer)
endif()
