# cpack -G DEB (in a build folder) makes facet_<version>_<arch>.deb of what cmake --install
# puts under /usr. The libraries the program links are found by dpkg-shlibdeps; the font and
# the URL opener are used at run time, so they are named here.
set(CPACK_PACKAGE_NAME facet)
set(CPACK_PACKAGE_VENDOR "The Facet developers")
set(CPACK_PACKAGE_CONTACT "The Facet developers <facet@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-button arcade game: fire the ball through endless diamonds")
# Debian's control file wants the long description in lines of under 80 columns.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Facet is a one-button arcade game in portrait. Your ball rests at the bottom"
  "of the view while an aim line swings around it: tap to fire it up through an"
  "endless column of pictures made of diamonds, with moving obstacles in"
  "between. Critical hits fill a power bar that launches power-ups; touching an"
  "obstacle ends the run unless a banked life brings the ball back."
  "It plays with the mouse, touch, the space bar or a gamepad.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, xdg-utils")

set(CPACK_GENERATOR DEB)
include(CPack)
