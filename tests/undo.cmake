# test_undo runs fairlog-log's code in-process beside the program's.
if(TARGET test_undo)
  target_link_libraries(test_undo PRIVATE fairlog_log_objects)
endif()
