# SPDX-License-Identifier: GPL-3.0-or-later
# The installed layout and the Debian package (scripts/package runs cpack).
# Programs go to bin/; their shipped files to share/revo/, which the window
# program copies into the per-user data folder on first start.
include(GNUInstallDirs)
set(REVO_APP_ID io.github.lvdongtong.revo)

install(FILES packaging/${REVO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${REVO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES packaging/revo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${REVO_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/revo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES docs/revo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES docs/zh_CN/revo.1 docs/zh_CN/revo-calc.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants the changelog and the manual pages compressed, without time stamps.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -n -9 -c '${PROJECT_SOURCE_DIR}/packaging/changelog' > '${CMAKE_BINARY_DIR}/packaging/changelog.gz'"
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME revo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Zuzidizirivo <revo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm calculator for Simplified-Chinese users")
set(CPACK_PACKAGE_DESCRIPTION [=[
律动通 (revO2.21) keeps registers of men and women and charts, for a chosen
man and woman, the intellectual (33 days), emotional (28 days) and physical
(23 days) biorhythm cycles and their average, as indices and as animated
curves over about six weeks. It searches the days on which chosen cycles are
high, low or critical, the days recommended for a couple and the birth dates
of partners whose cycles run in step with yours, converts lunar birthdays to
solar dates, prints the chart and plays background music. Its windows are in
Chinese.

The package holds the window program revo and revo-calc, which makes the same
computations on the command line.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lvdongtong.github.io/revo/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What the libraries do not tell: the sound font the music plays with, a
# font for the Chinese texts, Qt's Chinese texts, and the GStreamer plugins
# without which Qt's media backend crashes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont, fonts-wqy-microhei, qt6-translations-l10n, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# Whatever other parts of the build install (manual pages included) is
# tidied to Debian's rules in the staging folder before it is packed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/RevoPackageTidy.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
