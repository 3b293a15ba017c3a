# The Debian package, made by `cpack -G DEB` in the build folder (see
# scripts/make-deb.sh, which configures the prefix /usr first so that the
# library folder is the multiarch one). Dependencies on linked libraries come
# from dpkg-shlibdeps; those below are what the program loads by name.
set(VIGILO_MAINTAINER "Keyrune <vigilo@keyrune.example>" CACHE STRING "The package's maintainer")

# Debian's documents of a package: its copyright file, its changelog and the
# manual pages, the last two compressed as the policy asks.
find_program(VIGILO_GZIP gzip REQUIRED)
function(vigilo_gzipped output source)
  get_filename_component(name ${source} NAME)
  set(target ${CMAKE_BINARY_DIR}/gz/${name}.gz)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gz
    COMMAND ${VIGILO_GZIP} -9nc ${source} > ${target}
    DEPENDS ${source})
  set(${output} ${${output}} ${target} PARENT_SCOPE)
endfunction()

configure_file(data/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
vigilo_gzipped(VIGILO_DOCS ${CMAKE_BINARY_DIR}/debian/changelog)
foreach(page vigilo vigilo-cli vigilo-locksim vigilo-newdb)
  vigilo_gzipped(VIGILO_MAN_PAGES ${PROJECT_SOURCE_DIR}/data/man/${page}.1)
endforeach()
add_custom_target(vigilo_gzipped_docs ALL DEPENDS ${VIGILO_DOCS} ${VIGILO_MAN_PAGES})
install(FILES data/debian/copyright ${VIGILO_DOCS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vigilo)
install(FILES ${VIGILO_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqliteodbc, qt6-qpa-plugins, fonts-nanum | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pcscd")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-postgresql")
# The loader's cache learns of the library through the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${PROJECT_SOURCE_DIR}/data/debian/postinst ${PROJECT_SOURCE_DIR}/data/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
