# Installing and packaging: `cmake --install` (the Makefile's `make install`, PREFIX
# honoured) puts the programs, their data, the desktop entry, icons, metainfo and man pages
# in the usual places; `make package` builds one Debian package for the game and one per
# service, each service with a systemd unit, a configuration file under /etc and its log in
# the journal. The files themselves are in dist/.
include(GNUInstallDirs)

set(KITE_VERSION 1.0.0)
set(KITE_RELEASE_DATE 2026-12-25)
# The desktop's name for the game: desktop entry, metainfo and icons are all named after it.
set(KITE_APP_ID io.kitefight.KiteFight)
set(KITE_DIST ${CMAKE_SOURCE_DIR}/dist)
set(KITE_STAGE ${CMAKE_BINARY_DIR}/share)

# Only the two files that print it are rebuilt when the version changes.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/build_info.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS KITE_VERSION="${KITE_VERSION}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/server/main/main.cpp
             DIRECTORY ${CMAKE_SOURCE_DIR}/server APPEND PROPERTY
             COMPILE_DEFINITIONS KITE_VERSION="${KITE_VERSION}")

# The icons, drawn from the game's kite art into the build tree, where the game finds its
# window icon too (build/share/kite, as PREFIX/share/kite when installed).
kite_layer(tools/icon EXCLUDE "/tools/icon/main\\.cpp$")
add_executable(kite-icons tools/icon/main.cpp)
target_link_libraries(kite-icons PRIVATE kite_tools_icon PkgConfig::SDL2)
set(KITE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(icon_files)
foreach(size ${KITE_ICON_SIZES})
  list(APPEND icon_files ${KITE_STAGE}/icons/hicolor/${size}x${size}/apps/${KITE_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files} ${KITE_STAGE}/kite/icon.png
  COMMAND kite-icons ${KITE_APP_ID} ${KITE_STAGE}/icons/hicolor ${KITE_ICON_SIZES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KITE_STAGE}/kite
  COMMAND ${CMAKE_COMMAND} -E copy ${KITE_STAGE}/icons/hicolor/256x256/apps/${KITE_APP_ID}.png
          ${KITE_STAGE}/kite/icon.png
  DEPENDS kite-icons
  COMMENT "Drawing the game's icons")
add_custom_target(kite_icons ALL DEPENDS ${icon_files} ${KITE_STAGE}/kite/icon.png)
add_dependencies(kite kite_icons)

configure_file(${KITE_DIST}/kite.desktop.in ${KITE_STAGE}/applications/${KITE_APP_ID}.desktop
               @ONLY)
configure_file(${KITE_DIST}/kite.metainfo.xml.in
               ${KITE_STAGE}/metainfo/${KITE_APP_ID}.metainfo.xml @ONLY)
configure_file(${KITE_DIST}/kite.6 ${KITE_STAGE}/man/man6/kite.6 @ONLY)

# The game.
install(TARGETS kite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${KITE_STAGE}/kite/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/kite
        COMPONENT game)
install(DIRECTORY ${KITE_STAGE}/icons DESTINATION ${CMAKE_INSTALL_DATADIR} COMPONENT game)
install(FILES ${KITE_STAGE}/applications/${KITE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${KITE_STAGE}/metainfo/${KITE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(FILES ${KITE_STAGE}/man/man6/kite.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT game)

# kite_service(NAME TARGET exe COMPONENT c SUMMARY text DESCRIPTION text CONFIG file
#              MAN page [DEFAULTS file] [STATE dir] [DEPENDS debian-deps])
# One service: its program, man page, configuration file (read through --config), an
# environment file of extra options (NAME_ARGS, as the unit passes them), a systemd unit
# running it as a user made up for the run with its log in the journal, and a Debian
# package of its own with the scripts that enable and start it. STATE names a folder under
# /var/lib that the service keeps (a database); without it the service keeps nothing.
# Configuration paths follow the prefix at install time: /etc for /usr (the packages),
# PREFIX/etc otherwise.
set(KITE_SERVICE_COMPONENTS)
function(kite_service name)
  cmake_parse_arguments(S "" "TARGET;COMPONENT;SUMMARY;DESCRIPTION;CONFIG;MAN;DEFAULTS;STATE;DEPENDS"
                        "" ${ARGN})
  string(TOUPPER "${S_COMPONENT}" C)
  string(TOUPPER "${name}_ARGS" args_var)
  string(REPLACE "-" "_" args_var "${args_var}")
  set(stage ${CMAKE_BINARY_DIR}/dist/${name})

  install(TARGETS ${S_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          COMPONENT ${S_COMPONENT})
  set(KITE_VERSION ${KITE_VERSION})
  get_filename_component(man_name ${S_MAN} NAME)
  string(REGEX REPLACE ".*\\.([0-9])$" "\\1" man_section "${man_name}")
  configure_file(${S_MAN} ${stage}/${man_name} @ONLY)
  install(FILES ${stage}/${man_name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${man_section}
          COMPONENT ${S_COMPONENT})

  # The unit, the configuration file and the environment file are written by the install
  # step itself, which knows the prefix it installs to.
  set(KITE_SERVICE_NAME ${name})
  set(KITE_SERVICE_SUMMARY "${S_SUMMARY}")
  set(KITE_SERVICE_ARGS_VAR ${args_var})
  set(KITE_SERVICE_EXEC "@PREFIX@/${CMAKE_INSTALL_BINDIR}/${name}")
  set(KITE_SERVICE_CONFIG "@ETC@/kite/${name}.conf")
  set(KITE_SERVICE_ENV_FILE "@ETC@/default/${name}")
  if(S_STATE)
    set(KITE_SERVICE_STATE "StateDirectory=${S_STATE}\nWorkingDirectory=/var/lib/${S_STATE}")
  else()
    set(KITE_SERVICE_STATE "")
  endif()
  configure_file(${KITE_DIST}/service.in ${stage}/${name}.service.in @ONLY)
  if(NOT S_DEFAULTS)
    file(WRITE ${stage}/${name}.default "${args_var}=\"\"\n")
    set(S_DEFAULTS ${stage}/${name}.default)
  endif()
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(ETC /etc)
    else()
      set(ETC \"\${CMAKE_INSTALL_PREFIX}/etc\")
    endif()
    set(PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    # Filled in straight into its place: installs to two prefixes at once (the tests do)
    # share no file of the build tree.
    set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/system/${name}.service\")
    message(STATUS \"Installing: \${unit}\")
    configure_file(\"${stage}/${name}.service.in\" \"\${unit}\" @ONLY)
    file(INSTALL DESTINATION \"\${ETC}/kite\" TYPE FILE
         RENAME ${name}.conf FILES \"${S_CONFIG}\")
    file(INSTALL DESTINATION \"\${ETC}/default\" TYPE FILE
         RENAME ${name} FILES \"${S_DEFAULTS}\")
  " COMPONENT ${S_COMPONENT})

  # Its package: the maintainer scripts and the files dpkg keeps an operator's edits of.
  foreach(script postinst prerm postrm)
    configure_file(${KITE_DIST}/service.${script}.in ${stage}/control/${script} @ONLY)
    file(CHMOD ${stage}/control/${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  file(WRITE ${stage}/control/conffiles "/etc/kite/${name}.conf\n/etc/default/${name}\n")
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${name} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_SECTION games PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_DEPENDS "${S_DEPENDS}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_RECOMMENDS systemd PARENT_SCOPE)
  set(CPACK_COMPONENT_${C}_DESCRIPTION "${S_SUMMARY}\n${S_DESCRIPTION}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_CONTROL_EXTRA
      "${stage}/control/postinst;${stage}/control/prerm;${stage}/control/postrm;${stage}/control/conffiles"
      PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_CONTROL_STRICT_PERMISSION TRUE PARENT_SCOPE)
  set(KITE_SERVICE_COMPONENTS ${KITE_SERVICE_COMPONENTS} ${S_COMPONENT} PARENT_SCOPE)
endfunction()

kite_service(kite-server TARGET kite-server COMPONENT server
  SUMMARY "Kite Fight room service"
  DESCRIPTION "The realtime lobby and rooms that Kite Fight games play online through:\nmatchmaking, named and private rooms, remote calls and network time, on one UDP port."
  CONFIG ${KITE_DIST}/kite-server.conf
  DEFAULTS ${KITE_DIST}/kite-server.default
  MAN ${KITE_DIST}/kite-server.8)

# The account service goes with the room service's package, as a program only: a host runs it
# by hand (docs/social.md) until it reads a configuration file a unit could hand it.
if(TARGET kite-social)
  install(TARGETS kite-social RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
endif()

# The packages: one per component, dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kite-fight)
set(CPACK_PACKAGE_VERSION ${KITE_VERSION})
set(CPACK_PACKAGE_CONTACT "Kite Fight developers <kite-fight@localhost>")
set(CPACK_PACKAGE_VENDOR "The Kite Fight developers")
# Installed to /usr with DESTDIR set, so that the files under /etc land in the package, not
# on the machine that builds it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The debug information stays in the build tree, where the build id finds it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game ${KITE_SERVICE_COMPONENTS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME kite-fight)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The fonts are read from the system at run time.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS kite-server)
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "Rooftop kite fighting game\nFly a fighter kite from a rooftop in the style of India and Pakistan: let line\nout (Dhil), pull it in (Khech), steer, and cut the other kites' lines.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
