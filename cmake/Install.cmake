# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: the two programs in bin, their data folder (catalog, cities, help, pictures,
# default configuration) in share/stellaro, where the programs look for it relative to their
# own folder; the desktop entries, their AppStream metadata, the icons and the manual pages
# come from desktop/ and man/.
install(TARGETS vespra piktor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Everything in data/ is the programs' data, whoever adds it, except notes about it.
install(DIRECTORY ${STELLARO_DATA_DIR}/ DESTINATION ${STELLARO_INSTALL_DATA}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE
  PATTERN ".*" EXCLUDE
  PATTERN "README*" EXCLUDE
  PATTERN "*.md" EXCLUDE
  PATTERN "CMakeLists.txt" EXCLUDE)

# The package's copyright file and change log, where Debian keeps them (share/doc/stellaro):
# debian/'s own, the change log compressed without a time stamp, so that a rebuild gives the
# same bytes. (The Debian package puts them there with debhelper's tools instead.)
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND ${GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
  COMMENT "Compressing the change log")
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make install and make uninstall go through scripts/install.sh and scripts/uninstall.sh,
# which keep the list of what was installed; make package builds the Debian package of
# debian/ with dpkg-buildpackage (scripts/package.sh).
