# Run by CPack after it made the packages (CPACK_POST_BUILD_SCRIPTS, with CPACK_PACKAGE_FILES):
# lays the -dbgsym package out as Debian's own debug packages are. CPack writes its md5sums with
# the paths of its build folder, leaves the debug files executable and gives the package no
# documents; Debian's debug packages list paths inside the package, hold plain files, and link
# their documents' folder to that of the package they belong to.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  set(root "${package}.contents")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

  file(STRINGS "${root}/DEBIAN/control" depends REGEX "^Depends: ")
  file(STRINGS "${root}/DEBIAN/control" name REGEX "^Package: ")
  if(NOT depends MATCHES "^Depends: ([^ ,]+) \\(= " OR NOT name MATCHES "^Package: (.+)$")
    message(FATAL_ERROR "${package} names no package it belongs to:\n${name}\n${depends}")
  endif()
  string(REGEX REPLACE "^Depends: ([^ ,]+) .*" "\\1" owner "${depends}")
  string(REGEX REPLACE "^Package: " "" name "${name}")

  file(GLOB_RECURSE debug_files LIST_DIRECTORIES false "${root}/usr/*")
  list(SORT debug_files)
  set(md5sums "")
  foreach(debug_file IN LISTS debug_files)
    if(IS_SYMLINK "${debug_file}")
      continue()
    endif()
    file(CHMOD "${debug_file}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 "${debug_file}" sum)
    file(RELATIVE_PATH path "${root}" "${debug_file}")
    string(APPEND md5sums "${sum}  ${path}\n")
  endforeach()
  file(WRITE "${root}/DEBIAN/md5sums" "${md5sums}")

  file(MAKE_DIRECTORY "${root}/usr/share/doc")
  file(CREATE_LINK "${owner}" "${root}/usr/share/doc/${name}" SYMBOLIC)

  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${package}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
