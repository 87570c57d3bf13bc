# The program installed as a desktop program (`cmake --install`) and its Debian package (`cpack -G DEB`).
#
#   <prefix>/lib/tervane/tervane                  the program; the core daemon goes beside it
#   <prefix>/bin/tervane                          the launcher on PATH (a link to the program)
#   <prefix>/share/applications/<app id>.desktop  the menu entry
#   <prefix>/share/metainfo/<app id>.metainfo.xml what a software centre shows
#   <prefix>/share/icons/hicolor/*/apps/<app id>.{svg,png}
#   <prefix>/share/doc/tervane/{copyright,changelog.gz}
#   <prefix>/share/man/man1/tervane.1.gz
#
# The daemon is looked for beside the running program's resolved file, so the program has a folder
# of its own and the launcher only links to it.

set(TERVANE_PROGRAM_NAME tervane)
set(TERVANE_PROGRAM_DIR lib/${TERVANE_PROGRAM_NAME})
set(_packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(_packaging_binary ${CMAKE_BINARY_DIR}/packaging)

# The newest release the metadata names is the program's version: a version raised without its
# release notes stops here rather than shipping a package whose software-centre page is behind.
file(READ ${_packaging_source}/tervane.metainfo.xml.in _metainfo)
if(NOT _metainfo MATCHES "<release version=\"([^\"]+)\" date=\"([0-9]+)-([0-9]+)-([0-9]+)\"")
  message(FATAL_ERROR "packaging/tervane.metainfo.xml.in names no release")
endif()
set(_release_version ${CMAKE_MATCH_1})
set(_release_date ${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4})
if(NOT _release_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in packaging/tervane.metainfo.xml.in is ${_release_version}, "
                      "but the project's version is ${PROJECT_VERSION}: add the release there")
endif()

# --- the program and, in builds of shared package libraries, the libraries it loads -----------

# The project's shared libraries a target loads, following its link libraries through the project's
# own targets (imported libraries are the system's and come through the package's dependencies).
function(tervane_project_shared_libraries out target)
  set(_seen)
  set(_pending ${target})
  set(_shared)
  while(_pending)
    list(POP_FRONT _pending _current)
    if(_current IN_LIST _seen OR NOT TARGET ${_current})
      continue()
    endif()
    list(APPEND _seen ${_current})
    get_target_property(_imported ${_current} IMPORTED)
    if(_imported)
      continue()
    endif()
    get_target_property(_type ${_current} TYPE)
    if(_type STREQUAL "SHARED_LIBRARY")
      list(APPEND _shared ${_current})
    endif()
    set(_links)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_current} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_interface ${_current} INTERFACE_LINK_LIBRARIES)
    if(_interface)
      list(APPEND _links ${_interface})
    endif()
    foreach(_link IN LISTS _links)
      if(_link MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(_link ${CMAKE_MATCH_1})
      endif()
      list(APPEND _pending ${_link})
    endforeach()
  endwhile()
  set(${out} ${_shared} PARENT_SCOPE)
endfunction()

tervane_project_shared_libraries(_program_libraries tervane)
if(_program_libraries)
  # The sanitized test build: the package libraries lie beside the program, which finds them there.
  set_target_properties(tervane ${_program_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${_program_libraries} LIBRARY DESTINATION ${TERVANE_PROGRAM_DIR})
else()
  # Everything of the project is inside the program; the system's libraries need no search path.
  set_target_properties(tervane PROPERTIES INSTALL_RPATH "")
endif()
install(TARGETS tervane RUNTIME DESTINATION ${TERVANE_PROGRAM_DIR})

file(RELATIVE_PATH _launcher_target ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${TERVANE_PROGRAM_DIR}/${TERVANE_PROGRAM_NAME})
file(MAKE_DIRECTORY ${_packaging_binary}/bin)
file(CREATE_LINK ${_launcher_target} ${_packaging_binary}/bin/${TERVANE_PROGRAM_NAME} SYMBOLIC)
install(FILES ${_packaging_binary}/bin/${TERVANE_PROGRAM_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR})

# --- the desktop's files -----------------------------------------------------------------------

configure_file(${_packaging_source}/tervane.desktop.in ${_packaging_binary}/${TERVANE_APP_ID}.desktop @ONLY)
configure_file(${_packaging_source}/tervane.metainfo.xml.in ${_packaging_binary}/${TERVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_packaging_binary}/${TERVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging_binary}/${TERVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(TERVANE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
install(FILES ${_packaging_source}/icons/tervane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TERVANE_APP_ID}.svg)
foreach(_size IN LISTS TERVANE_ICON_SIZES)
  install(FILES ${_packaging_source}/icons/${_size}/tervane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${TERVANE_APP_ID}.png)
endforeach()

# --- the package's documents: who owns what, and what changed ----------------------------------

set(TERVANE_PACKAGE_MAINTAINER "Tervane <support@tervane.com>" CACHE STRING "Maintainer of the Debian package")
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${TERVANE_PROGRAM_NAME})
file(GLOB _asset_licences ${PROJECT_SOURCE_DIR}/universal_app_tervane/assets/licenses/*.txt)
list(SORT _asset_licences)
set(_copyright "Tervane desktop client\nCopyright (c) Tervane. All rights reserved.\n\n")
foreach(_notice ${PROJECT_SOURCE_DIR}/NOTICE ${_asset_licences})
  file(READ ${_notice} _text)
  get_filename_component(_name ${_notice} NAME)
  string(APPEND _copyright "\n==> ${_name} <==\n\n${_text}")
endforeach()
file(WRITE ${_packaging_binary}/copyright "${_copyright}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NOTICE ${_asset_licences})

# A Debian changelog of the one release, dated as the metadata dates it; compressed the way Debian
# does (no name or time in the gzip header), so the same sources make the same package.
execute_process(COMMAND date -u -R -d "${_release_date} 00:00:00 UTC" OUTPUT_VARIABLE _changelog_date
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${_packaging_binary}/changelog
"${TERVANE_PROGRAM_NAME} (${PROJECT_VERSION}) stable; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${TERVANE_PACKAGE_MAINTAINER}  ${_changelog_date}
")
execute_process(COMMAND gzip -9 -n -c ${_packaging_binary}/changelog OUTPUT_FILE ${_packaging_binary}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${_packaging_binary}/copyright ${_packaging_binary}/changelog.gz DESTINATION ${_doc_dir})

# The manual page of the launcher on PATH.
set(TERVANE_RELEASE_DATE ${_release_date})
configure_file(${_packaging_source}/tervane.1.in ${_packaging_binary}/${TERVANE_PROGRAM_NAME}.1 @ONLY)
execute_process(COMMAND gzip -9 -n -c ${_packaging_binary}/${TERVANE_PROGRAM_NAME}.1
                OUTPUT_FILE ${_packaging_binary}/${TERVANE_PROGRAM_NAME}.1.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${_packaging_binary}/${TERVANE_PROGRAM_NAME}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- the Debian package ------------------------------------------------------------------------

set(CPACK_PACKAGE_NAME ${TERVANE_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "Tervane")
set(CPACK_PACKAGE_CONTACT "${TERVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TERVANE_SITE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line is the synopsis; the rest is the extended description, a paragraph per blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "client of the Tervane proxy service with a system-wide VPN
Tervane is the desktop program of the Tervane proxy service. Sign in, manage
the proxies you bought and proxies of your own, buy and renew proxies, top up
the balance, and reach support.

The connect button sends the whole computer's traffic through the chosen proxy,
through the service's core daemon, which is installed as a system service the
first time you connect (the system asks for an administrator password then).")
# The libraries the program links are found by dpkg-shlibdeps. What the toolkit loads by name at
# run time is not: the QML modules the views import and those modules import in turn (Controls
# imports Templates; QtQml imports its Models and WorkerScript), none of which Debian's module
# packages depend on. The X11 display plugin comes with the toolkit's GUI library, the Wayland one
# is recommended. scripts/package checks that the modules the packaged program loads are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window")
# pkexec asks for the password that installs and starts the core daemon's service; a secret
# service keeps the preferences' key (without one it is kept in a file only the user can read).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pkexec, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring")
# The program's debug symbols go to a package of their own (<name>-dbgsym); the binaries of the
# package itself are stripped whatever the build type.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianDebugPackage.cmake)

# --- their tests -------------------------------------------------------------------------------

if(TERVANE_BUILD_TESTS)
  set(_install_home ${CMAKE_BINARY_DIR}/install-test-home)
  add_test(NAME tervane_installs_as_a_desktop_program
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
            -DAPP_ID=${TERVANE_APP_ID} -DPROGRAM_NAME=${TERVANE_PROGRAM_NAME} -DWINDOW_CLASS=${TERVANE_WINDOW_CLASS}
            "-DICON_SIZES=${TERVANE_ICON_SIZES}"
            "-DOPTIONS=--help;--version;--test-close-after-start;--test-form-factor;--test-full-console"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
  set_tests_properties(tervane_installs_as_a_desktop_program PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=UTC;XDG_CONFIG_HOME=${_install_home}/config;XDG_CACHE_HOME=${_install_home}/cache;XDG_DATA_HOME=${_install_home}/data"
    TIMEOUT 120)
endif()
