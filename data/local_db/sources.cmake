# The local object database (our own store/box/query layer over SQLite that keeps the model's
# entity and property identifiers) and the local repositories built on it.
list(APPEND PACKAGE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/object_model.h ${CMAKE_CURRENT_LIST_DIR}/object_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_database_exception.h
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_statement.h ${CMAKE_CURRENT_LIST_DIR}/sqlite_statement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_store.h ${CMAKE_CURRENT_LIST_DIR}/object_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/box.h ${CMAKE_CURRENT_LIST_DIR}/box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_entities.h ${CMAKE_CURRENT_LIST_DIR}/local_entities.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_box_module.h ${CMAKE_CURRENT_LIST_DIR}/object_box_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_database.h ${CMAKE_CURRENT_LIST_DIR}/app_database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_proxy_errors.h
  ${CMAKE_CURRENT_LIST_DIR}/local_proxy_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/local_proxy_repository_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/proxy_traffic_repository_impl.h ${CMAKE_CURRENT_LIST_DIR}/proxy_traffic_repository_impl.cpp)
