# test_help also tests the help-file compiler in-process, runs the built
# compiler, and reads the help file the build made.
if(TARGET test_help)
  target_sources(test_help PRIVATE ${PROJECT_SOURCE_DIR}/tools/fairlog-helpc/help_compiler.cpp)
  target_include_directories(test_help PRIVATE ${PROJECT_SOURCE_DIR}/tools/fairlog-helpc)
  target_compile_definitions(test_help PRIVATE
    FAIRLOG_HELPC="$<TARGET_FILE:fairlog-helpc>"
    FAIRLOG_BUILT_HELP="${FAIRLOG_HELP_FILE}"
    FAIRLOG_HELP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/help")
  add_dependencies(test_help fairlog-helpc fairlog_help_file)
endif()
