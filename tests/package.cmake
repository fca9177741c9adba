# test_package builds the Debian package, installs it, uses it and removes it.
if(TARGET test_package)
  target_compile_definitions(test_package PRIVATE
    FAIRLOG_CPACK="${CMAKE_CPACK_COMMAND}"
    FAIRLOG_CPACK_CONFIG="${CMAKE_BINARY_DIR}/CPackConfig.cmake")
  add_dependencies(test_package fairlog-export fairlog-import)
endif()
