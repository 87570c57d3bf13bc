# Builds the Debian package of the build in BUILD_DIR into the empty folder OUT_DIR with CPack and
# checks it as Debian would: lintian reports no error; the section is net; the dependencies were
# computed from the libraries the program links; its binaries are stripped, with their debug
# symbols in the -dbgsym package. Prints how long the package and lintian took.

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command; fails unless it exits with 0; its output lands in `out`.
function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 600)
  if(NOT result EQUAL 0)
    fail("${ARGN}\nexited with ${result}:\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

get_filename_component(cmake_dir "${CMAKE_COMMAND}" DIRECTORY)
find_program(CPACK_PROGRAM cpack HINTS "${cmake_dir}" REQUIRED)
find_program(LINTIAN lintian REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(FILE_PROGRAM file REQUIRED)

file(REMOVE_RECURSE "${OUT_DIR}")
string(TIMESTAMP started "%s")
run(_ ${CPACK_PROGRAM} -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT_DIR}")
string(TIMESTAMP packaged "%s")

file(GLOB packages "${OUT_DIR}/*.deb")
file(GLOB debug_packages "${OUT_DIR}/*-dbgsym_*.ddeb")
list(LENGTH packages count)
if(NOT count EQUAL 1 OR NOT debug_packages)
  fail("expected one package and its -dbgsym package in ${OUT_DIR}, found: ${packages} ${debug_packages}")
endif()

run(section ${DPKG_DEB} --field "${packages}" Section)
if(NOT section STREQUAL "net\n")
  fail("the package's section is ${section}, not net")
endif()
# dpkg-shlibdeps names the libraries' packages with their versions; a hand-written list would not.
run(depends ${DPKG_DEB} --field "${packages}" Depends)
foreach(library libc6 libqt6core6 libqt6quick6)
  if(NOT depends MATCHES "(^|, )${library} \\(>= [^)]+\\)")
    fail("the package's dependencies were not computed from its libraries (no ${library}): ${depends}")
  endif()
endforeach()

set(contents "${OUT_DIR}/contents")
run(_ ${DPKG_DEB} --extract "${packages}" "${contents}")
file(GLOB_RECURSE programs "${contents}/usr/lib/*")
foreach(program IN LISTS programs)
  run(kind ${FILE_PROGRAM} --brief "${program}")
  if(kind MATCHES "^ELF" AND NOT kind MATCHES ", stripped")
    fail("${program} is not stripped: ${kind}")
  endif()
endforeach()
run(debug_contents ${DPKG_DEB} --contents "${debug_packages}")
if(NOT debug_contents MATCHES "/usr/lib/debug/\\.build-id/[0-9a-f][0-9a-f]/[0-9a-f]+\\.debug")
  fail("the -dbgsym package holds no debug symbols:\n${debug_contents}")
endif()

run(report ${LINTIAN} --fail-on error --tag-display-limit 0 "${packages}")
string(TIMESTAMP checked "%s")
message("${report}")
math(EXPR package_seconds "${packaged} - ${started}")
math(EXPR lintian_seconds "${checked} - ${packaged}")
message("Built ${packages} in ${package_seconds} s; lintian took ${lintian_seconds} s and reports no error")
