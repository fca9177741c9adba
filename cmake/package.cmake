# The Debian package: `make deb` (cpack -G DEB in the build tree) makes
# fairlog_VERSION_ARCH.deb holding the commands in /usr/bin, their man
# pages in /usr/share/man/man1 and README.md in /usr/share/doc/fairlog. The
# libraries it needs are worked out by dpkg-shlibdeps (dpkg-dev) from the
# binaries themselves. tests/package/ installs it, uses it and removes it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/fairlog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fairlog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golf league records on a full-screen terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Fairlog keeps a golf league's players, courses, score cards and teams, and prints its reports. fairlog-export and fairlog-import carry the records to and from CSV; fairlog-publish writes the standings as a static web site; fairlog-log lists and undoes the changes.")
set(CPACK_PACKAGE_CONTACT "Fairlog developers <fairlog@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # fairlog_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Only what `install()` names goes in: the tests and tools install nothing.
set(CPACK_STRIP_FILES ON)
# cpack only packs what the build made: `make deb` builds first, and the test
# builds the commands it packs, so packing never rebuilds every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
