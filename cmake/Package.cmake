# make package: a Debian package of the installed tree under /usr, its dependencies read
# from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stellaro)
set(CPACK_PACKAGE_VENDOR "Stellaro")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop planetarium (VESPRA) and GIF viewer (PIKTOR)")
# Lines of at most 80 characters, as Debian's tools want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Stellaro draws the sky for any place and instant from 4000 B.C. to\n\
A.D. 9999: stars of its own catalog, constellation lines and tags, deep-sky\n\
objects, the Sun, the Moon with its phase and the planets, with find, object\n\
data with rising and setting times, planet animation, printed star maps,\n\
pictures and help. PIKTOR is the GIF87a viewer it starts to show pictures; it\n\
also runs alone. Both run on an emulated IBM PC shown in a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Stellaro developers <stellaro@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printer can hand its pages to CUPS with lp.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
