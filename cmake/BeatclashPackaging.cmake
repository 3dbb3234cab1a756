# Installing and packaging: `cmake --install build --prefix DIR` puts the game and its chart
# tool in DIR/bin, every asset (authored and built) in DIR/share/beatclash/assets, where the
# game finds them by itself, and a desktop entry with its icon in DIR/share. `cpack` in the
# build folder makes a .deb of the same.
include(GNUInstallDirs)

install(TARGETS beatclash beatclash-chart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/beatclash/assets)
# Songs and sounds rendered by the build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/beatclash/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/beatclash.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/beatclash.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME beatclash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rhythm battle game: press the arrows in time with the song")
set(CPACK_PACKAGE_CONTACT "Beatclash developers <beatclash@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library packages from what the programs link; the fonts the interface draws with: DejaVu for
# the Latin and Cyrillic languages, Noto Sans Arabic (fonts-noto-core) and Noto Sans CJK
# (fonts-noto-cjk) for Arabic, Chinese, Japanese and Korean.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl4 is listed by hand: the game opens it at run time, so the library scan cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk")
include(CPack)
