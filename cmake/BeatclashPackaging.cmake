# Installing and packaging: `cmake --install build --prefix DIR` puts the game in DIR/games,
# its chart tool and reference server in DIR/bin, every asset (authored and built) in
# DIR/share/beatclash/assets, where the game finds them by itself, and the desktop entry,
# icons, AppStream file and manual pages in DIR/share. debian/ packages the same install;
# `cpack` in the build folder still makes a single .deb of it.
include(GNUInstallDirs)

set(BEATCLASH_INSTALL_GAMEDIR games CACHE STRING "Where the game is installed, below the prefix")

install(TARGETS beatclash RUNTIME DESTINATION ${BEATCLASH_INSTALL_GAMEDIR})
install(TARGETS beatclash-chart beatclash-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/beatclash/assets
        PATTERN "*.py" EXCLUDE)
# Songs and sounds rendered by the build, and the window icon.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/beatclash/assets)

set(PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
# The window shows the same icon as the desktop; it sits with the generated assets so that
# an uninstalled build and an installed game both find it.
configure_file(${PACKAGING}/icons/beatclash-128.png ${CMAKE_BINARY_DIR}/assets/ui/icon/beatclash.png COPYONLY)

install(FILES ${PACKAGING}/beatclash.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING}/beatclash.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${PACKAGING}/icons/beatclash-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME beatclash.png)
endforeach()
configure_file(${PACKAGING}/games.beatclash.beatclash.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/games.beatclash.beatclash.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/games.beatclash.beatclash.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages, written by help2man from each program's --help, with the sections in
# packaging/man/ that --help does not hold. The version is given, not read from --version,
# whose "beatclash 0.2.0" would name every page after the game.
find_program(HELP2MAN_PROGRAM help2man)
if(HELP2MAN_PROGRAM)
  set(MAN_PAGES)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
  foreach(entry "beatclash|6|a rhythm battle game"
                "beatclash-chart|1|check and rewrite Beatclash charts"
                "beatclash-server|1|answer Beatclash's online requests on this machine")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 section)
    list(GET entry 2 summary)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.${section})
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${HELP2MAN_PROGRAM} --no-info --section=${section} --name=${summary}
              --manual=${PROJECT_NAME} --source=${PROJECT_NAME}-${PROJECT_VERSION}
              --version-string=${PROJECT_VERSION}
              --include=${PACKAGING}/man/${program}.h2m --include=${PACKAGING}/man/common.h2m
              --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${PACKAGING}/man/${program}.h2m ${PACKAGING}/man/common.h2m
      COMMENT "Writing the manual page ${program}(${section})"
      VERBATIM)
    list(APPEND MAN_PAGES ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  add_custom_target(man-pages ALL DEPENDS ${MAN_PAGES})
else()
  message(STATUS "help2man not found: no manual pages")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME beatclash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rhythm battle game: press the arrows in time with the song")
set(CPACK_PACKAGE_CONTACT "Beatclash developers <dev@beatclash.games>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# Library packages from what the programs link. libcurl4 (7.85 or newer, for its protocol
# names option) and the two SDL libraries are named by hand: the game may open them at run
# time, where the library scan cannot see them. The Latin and Cyrillic font is needed; the
# Arabic (fonts-noto-core) and CJK (fonts-noto-cjk) ones are recommended, the game falling back
# when one is missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85), libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-noto-core, fonts-noto-cjk")
include(CPack)
