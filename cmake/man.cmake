# The manual pages (man/*.1, roff). Their sources carry neither a date nor a
# version (so `man -l man/fairlog.1` reads cleanly as it stands); the build
# writes each one into build/man/ with its .TH line stamped with the release
# date and the version (CMakeLists.txt), and compresses it there (gzip -9n,
# as Debian wants manual pages) for `make install` and the package, under
# PREFIX/share/man/man1. Their tests (tests/man.cmake) render each one with
# warnings on and hold its options to the command's --help.
file(GLOB FAIRLOG_MAN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
find_program(FAIRLOG_GZIP gzip REQUIRED)
set(FAIRLOG_MAN_PAGES "")
set(FAIRLOG_MAN_ARCHIVES "")
foreach(page ${FAIRLOG_MAN_SOURCES})
  get_filename_component(name ${page} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} text)
  # Its .TH line: the page's name and section, the rest the build's.
  set(text "\n${text}")
  if(NOT text MATCHES "\n\\.TH [^ \n]+ 1[ \n]")
    message(FATAL_ERROR "${page} has no .TH line")
  endif()
  string(REGEX REPLACE "\n(\\.TH [^ \n]+ 1)[^\n]*" "\n\\1 ${FAIRLOG_RELEASE_DATE} \"fairlog ${PROJECT_VERSION}\" \"User Commands\""
         text "${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  # Written beside, then copied only when it differs: an unchanged page is
  # not compressed again.
  file(WRITE ${CMAKE_BINARY_DIR}/man/stamped/${name} "${text}")
  configure_file(${CMAKE_BINARY_DIR}/man/stamped/${name} ${CMAKE_BINARY_DIR}/man/${name} COPYONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${name}.gz
    COMMAND ${FAIRLOG_GZIP} -9 -n -c ${CMAKE_BINARY_DIR}/man/${name} > ${CMAKE_BINARY_DIR}/man/${name}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/man/${name}
    VERBATIM)
  list(APPEND FAIRLOG_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${name})
  list(APPEND FAIRLOG_MAN_ARCHIVES ${CMAKE_BINARY_DIR}/man/${name}.gz)
endforeach()
add_custom_target(fairlog_man_pages ALL DEPENDS ${FAIRLOG_MAN_ARCHIVES})
install(FILES ${FAIRLOG_MAN_ARCHIVES} DESTINATION share/man/man1)
