# test_publish runs the built command, in a real browser too, and tests its
# pieces directly.
if(TARGET test_publish)
  # zlib reads the browser's screenshots back.
  find_package(ZLIB REQUIRED)
  target_link_libraries(test_publish PRIVATE fairlog_publish_objects fairlog_export_objects ZLIB::ZLIB)
  target_compile_definitions(test_publish PRIVATE
    FAIRLOG_PUBLISH_BINARY="$<TARGET_FILE:fairlog-publish>")
  add_dependencies(test_publish fairlog-publish)
endif()
