# The version string for the code: a generated header, fairlog_version.h, that
# every command includes for --version. A header rather than a compile
# definition, so a new version rebuilds only the few files that print it.
set(FAIRLOG_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${FAIRLOG_GENERATED_DIR}/fairlog_version.h @ONLY)
# The lowest layer carries it, so every library and command above sees it.
target_include_directories(fairlog_sys PUBLIC ${FAIRLOG_GENERATED_DIR})
target_include_directories(fairlog_text PUBLIC ${FAIRLOG_GENERATED_DIR})
