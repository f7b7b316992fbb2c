# Where `cmake --install` puts the game, and the Debian package cpack makes of it.
#
#   <prefix>/bin/shuttle-trails
#   <prefix>/share/shuttle-trails/...        the assets (found from the binary at run time)
#   <prefix>/share/applications/shuttle-trails.desktop
#   <prefix>/share/icons/hicolor/256x256/apps/shuttle-trails.png
install(TARGETS shuttle-trails RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/shuttle-trails
  PATTERN desktop EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/shuttle-trails.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/shuttle-trails.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME shuttle-trails)
set(CPACK_PACKAGE_VENDOR "Shuttle Trails")
set(CPACK_PACKAGE_CONTACT "Shuttle Trails developers <developers@shuttletrails.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links, found by dpkg-shlibdeps; the fonts the UI draws its text and icons with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-font-awesome")
include(CPack)
