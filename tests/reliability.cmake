# The crash trials where one process follows another's crash: fairlog-import
# run as a user runs it, on what a stopped Fairlog left.
if(TARGET test_reliability)
  target_compile_definitions(test_reliability PRIVATE FAIRLOG_IMPORT_BINARY="$<TARGET_FILE:fairlog-import>")
  add_dependencies(test_reliability fairlog-import)
endif()
