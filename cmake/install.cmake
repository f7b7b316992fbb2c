# Where `cmake --install` puts the game, and the Debian package cpack makes of it.
#
#   <prefix>/games/shuttle-trails                 (stripped in the package)
#   <prefix>/share/shuttle-trails/...             the assets (found from the binary at run time)
#   <prefix>/share/applications/shuttle-trails.desktop
#   <prefix>/share/icons/hicolor/<size>/apps/shuttle-trails.png
#   <prefix>/share/metainfo/com.shuttletrails.game.metainfo.xml
#   <prefix>/share/man/man6/shuttle-trails.6.gz
#   <prefix>/share/doc/shuttle-trails/copyright, changelog.Debian.gz
install(TARGETS shuttle-trails RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/shuttle-trails
  PATTERN desktop EXCLUDE)
# The window's own icon, read by the game from its assets.
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/64x64/shuttle-trails.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/shuttle-trails/desktop/icons/64x64)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/shuttle-trails.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/shuttle-trails.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
foreach(size 16 24 32 48 64 128)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/icons/${size}x${size}/shuttle-trails.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/com.shuttletrails.game.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/shuttle-trails.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shuttle-trails)
# Debian wants the changelog compressed with no time stamp in it (gzip -n).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/assets/desktop/changelog.Debian > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/desktop/changelog.Debian)
add_custom_target(debian-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/shuttle-trails)
# What lintian reads about this package and we mean: it is made outside Debian's archive, so
# its first changelog entry closes no "intent to package" bug.
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME shuttle-trails)

set(CPACK_PACKAGE_NAME shuttle-trails)
set(CPACK_PACKAGE_VENDOR "Shuttle Trails")
set(CPACK_PACKAGE_CONTACT "Shuttle Trails developers <developers@shuttletrails.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D bus-driving and parking game")
# The body under the summary, which cpack puts first.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Shuttle Trails is a single-player 3-D bus-driving and parking game. In
mission mode the player drives a shuttle bus along its route, picks
passengers up at the stops and brings them to their goal in time; in
parking mode the bus has to be parked on a marked spot without touching
anything.
.
Five buses to unlock in the garage, towns, a port and the countryside,
daily rewards, and steering by keys, on-screen buttons or a gamepad.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://shuttletrails.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision: the package is not a native one, and its changelog is changelog.Debian.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Without a debug package: the symbols are stripped from what is shipped.
set(CPACK_STRIP_FILES ON)
# The libraries the binary links, found by dpkg-shlibdeps; the fonts the UI draws its text
# and icons with; and the OpenGL the window needs, which libepoxy and SDL open at run time
# (so dpkg-shlibdeps cannot see it): the GL dispatch library and Mesa's drivers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-font-awesome, libgl1, libglx-mesa0, libgl1-mesa-dri")
include(CPack)
