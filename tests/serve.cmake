# test_serve runs the built fairlog-serve on loopback ports it starts and stops
# itself (in a real browser too), and tests its pieces directly.
if(TARGET test_serve)
  target_link_libraries(test_serve PRIVATE fairlog_serve_objects fairlog_publish_objects fairlog_export_objects)
  target_compile_definitions(test_serve PRIVATE FAIRLOG_SERVE_BINARY="$<TARGET_FILE:fairlog-serve>")
  add_dependencies(test_serve fairlog-serve)
endif()
