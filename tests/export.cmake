# test_export runs the built command and tests its pieces directly.
if(TARGET test_export)
  target_link_libraries(test_export PRIVATE fairlog_export_objects)
  target_compile_definitions(test_export PRIVATE
    FAIRLOG_EXPORT_BINARY="$<TARGET_FILE:fairlog-export>")
  add_dependencies(test_export fairlog-export)
endif()
