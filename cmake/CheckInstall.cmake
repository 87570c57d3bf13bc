# Installs the build in BUILD_DIR into the empty prefix PREFIX as a person's `cmake --install` would
# and checks what a desktop needs of it: the files in their places, a desktop entry and metadata the
# desktop's own validators accept, naming the app id APP_ID, the window class WINDOW_CLASS and the
# launcher PROGRAM_NAME; the program starting from there and closing; its --help listing OPTIONS
# (a list) and its --version naming the metadata's newest release, both without a display.
# ICON_SIZES lists the icon theme's sizes.

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Runs a command; fails unless it exits with `code`; its output lands in `out`.
function(run_expecting code out)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 60)
  if(NOT "${result}" STREQUAL "${code}")
    fail("${ARGN}\nexited with ${result}, expected ${code}:\n${stdout}${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run_expecting(0 _ ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

set(expected
  bin/${PROGRAM_NAME}
  lib/${PROGRAM_NAME}/${PROGRAM_NAME}
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/doc/${PROGRAM_NAME}/copyright
  share/doc/${PROGRAM_NAME}/changelog.gz
  share/man/man1/${PROGRAM_NAME}.1.gz)
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
    string(REPLACE ";" "\n  " installed "${installed}")
    fail("${file} was not installed; the prefix holds:\n  ${installed}")
  endif()
endforeach()

# The launcher on PATH leads to the program in its own folder, where the core daemon goes beside it.
set(launcher "${PREFIX}/bin/${PROGRAM_NAME}")
file(REAL_PATH "${launcher}" resolved)
file(REAL_PATH "${PREFIX}/lib/${PROGRAM_NAME}/${PROGRAM_NAME}" program)
if(NOT IS_SYMLINK "${launcher}" OR NOT resolved STREQUAL program)
  fail("${launcher} does not lead to ${program} (it leads to ${resolved})")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
set(desktop_entry "${PREFIX}/share/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml")
run_expecting(0 _ ${DESKTOP_FILE_VALIDATE} "${desktop_entry}")
run_expecting(0 _ ${APPSTREAMCLI} validate --no-net "${metainfo}")

# The dock matches the window to the entry by its class, and shows the entry's icon.
file(READ "${desktop_entry}" entry)
foreach(line "Exec=${PROGRAM_NAME}" "Icon=${APP_ID}" "StartupWMClass=${WINDOW_CLASS}" "Categories=Network;"
             "Name[ru]=" "Comment[ru]=" "Keywords[ru]=")
  string(FIND "${entry}" "\n${line}" at)
  if(at EQUAL -1)
    fail("${desktop_entry} has no line ${line}")
  endif()
endforeach()
file(READ "${metainfo}" metadata)
string(FIND "${metadata}" "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>" at)
if(at EQUAL -1)
  fail("${metainfo} does not launch ${APP_ID}.desktop")
endif()

# The installed program starts from the prefix, shows its window and closes cleanly.
run_expecting(0 _ "${launcher}" --test-close-after-start)

# Help and version need no display: the toolkit is not started for them.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
run_expecting(0 help ${no_display} "${launcher}" --help)
foreach(option IN LISTS OPTIONS)
  if(NOT help MATCHES "\n  [^\n]*${option}")
    fail("--help does not list ${option}:\n${help}")
  endif()
endforeach()
# Releases are listed newest first.
if(NOT metadata MATCHES "<release version=\"([^\"]+)\"")
  fail("${metainfo} names no release")
endif()
set(newest ${CMAKE_MATCH_1})
run_expecting(0 version ${no_display} "${launcher}" --version)
if(NOT version STREQUAL "Tervane ${newest}\n")
  fail("--version printed \"${version}\", the newest release is ${newest}")
endif()
run_expecting(1 wrong "${launcher}" --no-such-option)
if(NOT wrong MATCHES "Unknown option “--no-such-option”")
  fail("a wrong option was not named:\n${wrong}")
endif()
message("Installed into ${PREFIX}; ${PROGRAM_NAME} ${newest} starts from there")
