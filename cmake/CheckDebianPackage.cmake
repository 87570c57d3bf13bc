# Checks the Debian package in PACKAGE_DIR (one .deb and its -dbgsym .ddeb) as Debian would, using
# the empty folder WORK_DIR:
# - lintian reports no error on either package (its warnings are shown);
# - the section is net, and the dependencies on libraries were computed from the ones the program
#   links;
# - the binaries are stripped, and the -dbgsym package holds each one's debug file under its build id;
# - the packaged program starts (offscreen) and closes, and every file it opened from the toolkit's
#   QML modules belongs to a package the package depends on by name, every plugin and shared library
#   to one the package's dependencies bring in: dpkg-shlibdeps sees only what the program links, not
#   what the toolkit loads by name at run time.

cmake_minimum_required(VERSION 3.25)

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command; fails unless it exits with 0; its output lands in `out`.
function(run out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 300)
  if(NOT result EQUAL 0)
    fail("${ARGN}\nexited with ${result}:\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

find_program(LINTIAN lintian REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(DPKG_QUERY dpkg-query REQUIRED)
find_program(APT_CACHE apt-cache REQUIRED)
find_program(FILE_PROGRAM file REQUIRED)
find_program(STRACE strace REQUIRED)

file(GLOB package "${PACKAGE_DIR}/*.deb")
file(GLOB debug_package "${PACKAGE_DIR}/*-dbgsym_*.ddeb")
list(LENGTH package count)
list(LENGTH debug_package debug_count)
if(NOT count EQUAL 1 OR NOT debug_count EQUAL 1)
  fail("expected one package and its -dbgsym package in ${PACKAGE_DIR}, found: ${package} ${debug_package}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# --- lintian, on both ----------------------------------------------------------------------------

string(TIMESTAMP started "%s")
execute_process(COMMAND ${LINTIAN} --fail-on error --tag-display-limit 0 "${package}" "${debug_package}"
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report_errors TIMEOUT 600)
string(REGEX REPLACE "running with root privileges is not recommended!\n?" "" report_errors "${report_errors}")
message("lintian:\n${report}${report_errors}")
if(NOT result EQUAL 0)
  fail("lintian reports errors on ${package} or ${debug_package} (exit status ${result})")
endif()
string(TIMESTAMP linted "%s")
math(EXPR lintian_seconds "${linted} - ${started}")
message("lintian took ${lintian_seconds} s and reports no error")

# --- the control fields --------------------------------------------------------------------------

run(section ${DPKG_DEB} --field "${package}" Section)
if(NOT section STREQUAL "net\n")
  fail("the package's section is ${section}, not net")
endif()
# dpkg-shlibdeps names the libraries' packages with their versions; a hand-written list would not.
run(depends ${DPKG_DEB} --field "${package}" Depends)
string(STRIP "${depends}" depends)
foreach(library libc6 libqt6core6 libqt6quick6)
  if(NOT depends MATCHES "(^|, )${library} \\(>= [^)]+\\)")
    fail("the package's dependencies were not computed from its libraries (no ${library}): ${depends}")
  endif()
endforeach()

# --- stripped binaries, and their debug files where Debian's debuggers look for them -------------

set(root "${WORK_DIR}/root")
run(_ ${DPKG_DEB} --extract "${package}" "${root}")
run(debug_contents ${DPKG_DEB} --contents "${debug_package}")
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${root}/usr/lib/*")
set(elf_count 0)
foreach(program IN LISTS programs)
  if(IS_SYMLINK "${program}")
    continue()
  endif()
  run(kind ${FILE_PROGRAM} --brief "${program}")
  if(NOT kind MATCHES "^ELF")
    continue()
  endif()
  math(EXPR elf_count "${elf_count} + 1")
  if(NOT kind MATCHES ", stripped")
    fail("${program} is not stripped: ${kind}")
  endif()
  if(NOT kind MATCHES "BuildID\\[[^]]+\\]=([0-9a-f][0-9a-f])([0-9a-f]+)")
    fail("${program} has no build id, so no debugger finds its symbols: ${kind}")
  endif()
  set(debug_file "./usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
  string(FIND "${debug_contents}" " ${debug_file}\n" at)
  if(at EQUAL -1)
    fail("the -dbgsym package has no ${debug_file} for ${program}:\n${debug_contents}")
  endif()
endforeach()
if(elf_count EQUAL 0)
  fail("the package holds no program under usr/lib")
endif()

# --- what the packaged program loads at run time ------------------------------------------------

# The program runs from the unpacked package against the system's libraries, as installed, in a
# home of its own (so a copy the person runs is not asked to take over). strace records the files
# it opens (a QML module may be read from its qmldir alone); the dynamic loader records the shared
# objects it loads (the toolkit opens every plugin of a kind to read its metadata but loads one).
set(home "${WORK_DIR}/home")
file(MAKE_DIRECTORY "${home}/config" "${home}/cache" "${home}/data" "${home}/runtime" "${WORK_DIR}/loader")
file(CHMOD "${home}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(trace "${WORK_DIR}/opened.trace")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=DBUS_SESSION_BUS_ADDRESS
          --unset=QML_IMPORT_PATH --unset=QML2_IMPORT_PATH --unset=QT_PLUGIN_PATH --unset=LD_LIBRARY_PATH
          QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 HOME=${home} XDG_CONFIG_HOME=${home}/config
          XDG_CACHE_HOME=${home}/cache XDG_DATA_HOME=${home}/data XDG_RUNTIME_DIR=${home}/runtime
          ${STRACE} -f -qq -s 4096 -e trace=open,openat -e status=successful -o "${trace}"
          -E LD_DEBUG=files -E LD_DEBUG_OUTPUT=${WORK_DIR}/loader/trace
          "${root}/usr/bin/tervane" --test-close-after-start
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT result EQUAL 0)
  fail("the packaged program did not start and close (exit status ${result}):\n${output}")
endif()

# The toolkit's QML modules: every file the program opened from them.
file(STRINGS "${trace}" opens REGEX "open(at)?\\(")
set(qml_files)
foreach(line IN LISTS opens)
  if(line MATCHES "\"(/usr/lib/[^/\"]+/qt6/qml/[^\"]+)\"" AND NOT IS_DIRECTORY "${CMAKE_MATCH_1}")
    list(APPEND qml_files "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES qml_files)
# Every other shared object it loaded: the toolkit's plugins and the libraries.
file(GLOB loader_traces "${WORK_DIR}/loader/trace.*")
set(loaded)
foreach(loader_trace IN LISTS loader_traces)
  file(STRINGS "${loader_trace}" inits REGEX "calling init: /")
  foreach(line IN LISTS inits)
    if(NOT line MATCHES "calling init: (/.+)$")
      continue()
    endif()
    set(object "${CMAKE_MATCH_1}")
    string(FIND "${object}" "${root}/" in_package)
    if(NOT object MATCHES "/qt6/qml/" AND NOT in_package EQUAL 0)
      list(APPEND loaded "${object}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES loaded)
if(NOT qml_files MATCHES "/qmldir(;|$)" OR NOT loaded MATCHES "/qt6/plugins/platforms/")
  fail("the packaged program loaded no QML module or no platform plugin; it opened these QML files:\n"
       "  ${qml_files}\nand loaded these shared objects:\n  ${loaded}")
endif()

# The package owning each file, as owner_<MD5 of its path>. On a system with /lib merged into /usr, dpkg knows
# a library by the path its package ships, which may be the other one of the two.
set(queried ${qml_files} ${loaded})
foreach(path IN LISTS qml_files loaded)
  if(path MATCHES "^/usr(/lib.*)$")
    list(APPEND queried "${CMAKE_MATCH_1}")
  elseif(path MATCHES "^(/lib.*)$")
    list(APPEND queried "/usr${CMAKE_MATCH_1}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_QUERY} --search ${queried} OUTPUT_VARIABLE found ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" found "${found}")
foreach(line IN LISTS found)
  if(line MATCHES "^([^ ]+): (/.+)$")
    set(path "${CMAKE_MATCH_2}")
    string(REGEX REPLACE ":[a-z0-9]+(,|$)" "\\1" names "${CMAKE_MATCH_1}")
    string(MD5 key "${path}")
    string(REPLACE "," ";" owner_${key} "${names}")
  endif()
endforeach()

# The packages the package names, and every package those bring in.
string(REGEX MATCHALL "(^|[,|] *)[a-z0-9][a-z0-9.+-]+" named "${depends}")
list(TRANSFORM named REPLACE "^[,|] *" "")
run(tree ${APT_CACHE} depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks
         --no-replaces --no-enhances ${named})
string(REGEX MATCHALL "(^|\n)[a-z0-9][a-z0-9.+-]+(:[a-z0-9]+)?" brought "${tree}")
list(TRANSFORM brought REPLACE "^\n|:[a-z0-9]+$" "")
list(APPEND brought ${named})

set(problems)
macro(check_owner path allowed what)
  set(alias "${path}")
  if("${path}" MATCHES "^/usr(/lib.*)$")
    set(alias "${CMAKE_MATCH_1}")
  elseif("${path}" MATCHES "^(/lib.*)$")
    set(alias "/usr${CMAKE_MATCH_1}")
  endif()
  string(MD5 key "${path}")
  string(MD5 alias_key "${alias}")
  set(owner ${owner_${key}} ${owner_${alias_key}})
  set(covered FALSE)
  foreach(name IN LISTS owner)
    if(name IN_LIST ${allowed})
      set(covered TRUE)
    endif()
  endforeach()
  if(NOT owner)
    string(APPEND problems "\n  ${path}: belongs to no package")
  elseif(NOT covered)
    string(APPEND problems "\n  ${path}: belongs to ${owner}, ${what}")
  endif()
endmacro()
foreach(path IN LISTS qml_files)
  check_owner("${path}" named "which the package does not name in its dependencies")
endforeach()
foreach(path IN LISTS loaded)
  check_owner("${path}" brought "which the package's dependencies do not bring in")
endforeach()
if(problems)
  fail("The packaged program loads files the package's dependencies do not cover (Depends: ${depends}):${problems}")
endif()

set(modules)
foreach(path IN LISTS qml_files)
  if(path MATCHES "/qt6/qml/(.+)/qmldir$")
    string(REPLACE "/" "." module "${CMAKE_MATCH_1}")
    list(APPEND modules ${module})
  endif()
endforeach()
list(LENGTH loaded loaded_count)
string(REPLACE ";" ", " modules "${modules}")
message("The packaged program started and closed; its dependencies cover the QML modules it loaded "
        "(${modules}) and its ${loaded_count} plugins and libraries")
