# The Debian package, made by `cpack -G DEB` in the build folder (see
# scripts/make-deb.sh, which configures the prefix /usr first so that the
# library folder is the multiarch one). Dependencies on linked libraries come
# from dpkg-shlibdeps; those below are what the program loads by name.
set(VIGILO_MAINTAINER "Keyrune <vigilo@keyrune.example>" CACHE STRING "The package's maintainer")

# Debian's documents of a package: its copyright file and its changelog,
# compressed as the policy asks.
find_program(VIGILO_GZIP gzip REQUIRED)
set(VIGILO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vigilo)
configure_file(data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND ${VIGILO_GZIP} -9nkf ${CMAKE_BINARY_DIR}/debian/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(vigilo_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES data/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${VIGILO_DOC_DIR})

set(CPACK_PACKAGE_NAME vigilo)
set(CPACK_PACKAGE_VENDOR Keyrune)
set(CPACK_PACKAGE_CONTACT ${VIGILO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "administration of a building's fingerprint door locks")
set(CPACK_PACKAGE_DESCRIPTION
  "Vigilo keeps the facility, its locks, user groups and users (fingerprint\n\
templates, card numbers, access type and matching level), their schedules\n\
and the holidays in one ODBC database, and talks over USB to one\n\
stand-alone lock at a time: it uploads users with their fingerprints and\n\
the lock's settings, downloads and deletes users, sends firmware and reads\n\
the audit trail. It comes with vigilo-cli for scripts and a lock emulator.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqliteodbc, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pcscd, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-postgresql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/data/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
