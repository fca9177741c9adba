# The manual pages: each renders without a warning, and shows the same options
# as its command's --help (tests/man/check_man_page.cmake does both).
find_program(FAIRLOG_GROFF groff)
foreach(command fairlog fairlog-export fairlog-import fairlog-publish fairlog-log fairlog-serve)
  add_test(NAME man_page_${command}
    COMMAND ${CMAKE_COMMAND}
      -DGROFF=${FAIRLOG_GROFF}
      -DPAGE=${PROJECT_BINARY_DIR}/man/${command}.1
      -DBINARY=$<TARGET_FILE:${command}>
      -P ${CMAKE_CURRENT_SOURCE_DIR}/man/check_man_page.cmake)
  set_tests_properties(man_page_${command} PROPERTIES LABELS man TIMEOUT 60)
endforeach()
