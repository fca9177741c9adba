# The Debian package: `make deb` (cpack -G DEB in the build tree) makes
# fairlog_VERSION_ARCH.deb holding the commands in /usr/bin, their man
# pages (compressed, cmake/man.cmake) in /usr/share/man/man1, and README.md,
# the copyright file and the changelog in /usr/share/doc/fairlog. The
# libraries it needs are worked out by dpkg-shlibdeps (dpkg-dev) from the
# binaries themselves; the font every PDF report is set in is named here.
# tests/package/ lints it (lintian, where installed), installs it, uses it
# and removes it.
set(FAIRLOG_MAINTAINER "Fairlog developers <fairlog@example.org>" CACHE STRING
    "The package's maintainer, as Debian has it: a name and an address")

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION share/doc/fairlog)

# The changelog of a native package, changelog.gz: the release, on its day
# (CMakeLists.txt), in the form dpkg-parsechangelog reads (RFC 2822 dates).
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _date_ok "${FAIRLOG_RELEASE_DATE}")
if(NOT _date_ok)
  message(FATAL_ERROR "FAIRLOG_RELEASE_DATE (${FAIRLOG_RELEASE_DATE}) is not YYYY-MM-DD")
endif()
set(_year ${CMAKE_MATCH_1})
math(EXPR _month "${CMAKE_MATCH_2}")   # "08" becomes 8
math(EXPR _day "${CMAKE_MATCH_3}")
# The weekday by Zeller's rule (0 Saturday); January and February count as
# the 13th and 14th months of the year before.
set(_m ${_month})
set(_y ${_year})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_day} + (13 * (${_m} + 1)) / 5 + ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
math(EXPR _month_index "${_month} - 1")
list(GET _months ${_month_index} _month_name)
string(LENGTH "${_day}" _day_digits)
if(_day_digits EQUAL 1)
  set(_day "0${_day}")
endif()
set(FAIRLOG_CHANGELOG_DATE "${_weekday_name}, ${_day} ${_month_name} ${_year} 00:00:00 +0000")
set(_changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
file(WRITE ${_changelog}.new
  "fairlog (${PROJECT_VERSION}) unstable; urgency=medium\n"
  "\n"
  "  * Release ${PROJECT_VERSION}.\n"
  "\n"
  " -- ${FAIRLOG_MAINTAINER}  ${FAIRLOG_CHANGELOG_DATE}\n")
configure_file(${_changelog}.new ${_changelog} COPYONLY)
add_custom_command(OUTPUT ${_changelog}.gz
  COMMAND ${FAIRLOG_GZIP} -9 -n -c ${_changelog} > ${_changelog}.gz
  DEPENDS ${_changelog}
  VERBATIM)
add_custom_target(fairlog_changelog ALL DEPENDS ${_changelog}.gz)
install(FILES ${_changelog}.gz DESTINATION share/doc/fairlog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fairlog)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "golf league records on a full-screen terminal")
# The long description's lines as Debian shows them, each within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Fairlog keeps a golf league's players, courses, score cards and teams,
and prints its reports, to a printer or as PDF. fairlog-export and
fairlog-import carry the records to and from CSV; fairlog-publish writes
the standings as a static web site; fairlog-log lists and undoes the
changes.")
set(CPACK_PACKAGE_CONTACT "${FAIRLOG_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # fairlog_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# PDF reports are set in DejaVu Sans Mono, looked up through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Only what `install()` names goes in: the tests and tools install nothing.
set(CPACK_STRIP_FILES ON)
# cpack only packs what the build made: `make deb` builds first, and the test
# builds the commands it packs, so packing never rebuilds every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
include(CPack)
