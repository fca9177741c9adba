# The manual pages, one for each command: each renders without a warning,
# from the build and from the source as it stands, carries the release date
# and the version, has its EXIT STATUS, shows the same options as its
# command's --help, and is named in the README (tests/man/check_man_page.cmake).
find_program(FAIRLOG_GROFF groff)
foreach(command fairlog fairlog-export fairlog-import fairlog-publish fairlog-log fairlog-serve)
  add_test(NAME man_page_${command}
    COMMAND ${CMAKE_COMMAND}
      -DGROFF=${FAIRLOG_GROFF}
      -DPAGE=${PROJECT_BINARY_DIR}/man/${command}.1
      -DSOURCE=${PROJECT_SOURCE_DIR}/man/${command}.1
      -DDATE=${FAIRLOG_RELEASE_DATE}
      -DVERSION=${PROJECT_VERSION}
      -DREADME=${PROJECT_SOURCE_DIR}/README.md
      -DBINARY=$<TARGET_FILE:${command}>
      -P ${CMAKE_CURRENT_SOURCE_DIR}/man/check_man_page.cmake)
  set_tests_properties(man_page_${command} PROPERTIES LABELS man TIMEOUT 60)
endforeach()
