# test_package builds the Debian package, lints it (lintian), installs it,
# uses it and removes it; the package holds every command, the man pages and
# the changelog, so they are built first.
if(TARGET test_package)
  target_compile_definitions(test_package PRIVATE
    FAIRLOG_CPACK="${CMAKE_CPACK_COMMAND}"
    FAIRLOG_CPACK_CONFIG="${CMAKE_BINARY_DIR}/CPackConfig.cmake")
  add_dependencies(test_package fairlog-export fairlog-import fairlog-publish fairlog-log
                   fairlog_man_pages fairlog_changelog)
endif()
