# test_import runs the built commands (an export then an import is the round
# trip) and tests the pieces directly.
if(TARGET test_import)
  target_link_libraries(test_import PRIVATE fairlog_import_objects fairlog_export_objects)
  target_compile_definitions(test_import PRIVATE
    FAIRLOG_IMPORT_BINARY="$<TARGET_FILE:fairlog-import>"
    FAIRLOG_EXPORT_BINARY="$<TARGET_FILE:fairlog-export>")
  add_dependencies(test_import fairlog-import fairlog-export)
endif()
