# test_undo runs fairlog-log's code in-process beside the program's.
if(TARGET test_undo)
  target_link_libraries(test_undo PRIVATE fairlog_log_objects)
endif()
# The change door across processes: fairlog-import run as a user runs it.
if(TARGET test_undo)
  target_compile_definitions(test_undo PRIVATE FAIRLOG_IMPORT_BINARY="$<TARGET_FILE:fairlog-import>")
  add_dependencies(test_undo fairlog-import)
endif()
