# The manual pages (man/*.1, roff): their footers take the project's version,
# so they are configured into the build tree and installed from there under
# PREFIX/share/man/man1. Their tests (tests/man.cmake) render each one with
# warnings on and hold its options to the command's --help.
file(GLOB FAIRLOG_MAN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/man/*.1)
set(FAIRLOG_MAN_PAGES "")
foreach(page ${FAIRLOG_MAN_SOURCES})
  get_filename_component(name ${page} NAME)
  configure_file(${page} ${CMAKE_BINARY_DIR}/man/${name} @ONLY)
  list(APPEND FAIRLOG_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${name})
endforeach()
install(FILES ${FAIRLOG_MAN_PAGES} DESTINATION share/man/man1)
