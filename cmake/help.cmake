# The help file: fairlog-helpc compiles the sources in help/ into FAIRLOG.HLP at
# build time, and into a C++ source with the same bytes that the program carries
# (ui/help_builtin.cpp) to give a new data directory its help file.
#
# The compiler reads the help-file format with the program's own reader in the
# data layer, which is all it links.
add_executable(fairlog-helpc
  ${PROJECT_SOURCE_DIR}/tools/fairlog-helpc/main.cpp
  ${PROJECT_SOURCE_DIR}/tools/fairlog-helpc/help_compiler.cpp)
target_include_directories(fairlog-helpc PRIVATE ${PROJECT_SOURCE_DIR}/tools/fairlog-helpc)
target_link_libraries(fairlog-helpc PRIVATE fairlog_data)

# Every *.help file, in name order; adding or removing one re-runs CMake.
file(GLOB FAIRLOG_HELP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/help/*.help)
list(SORT FAIRLOG_HELP_SOURCES)

set(FAIRLOG_HELP_FILE ${CMAKE_BINARY_DIR}/FAIRLOG.HLP)
set(FAIRLOG_HELP_EMBED ${CMAKE_BINARY_DIR}/generated/help_file_bytes.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)

add_custom_command(
  OUTPUT ${FAIRLOG_HELP_FILE} ${FAIRLOG_HELP_EMBED}
  COMMAND fairlog-helpc -o ${FAIRLOG_HELP_FILE} --embed ${FAIRLOG_HELP_EMBED}
          ${FAIRLOG_HELP_SOURCES}
  DEPENDS fairlog-helpc ${FAIRLOG_HELP_SOURCES}
  COMMENT "Compiling the help texts into FAIRLOG.HLP"
  VERBATIM)
add_custom_target(fairlog_help_file DEPENDS ${FAIRLOG_HELP_FILE} ${FAIRLOG_HELP_EMBED})

target_sources(fairlog_ui PRIVATE ${FAIRLOG_HELP_EMBED})
add_dependencies(fairlog_ui fairlog_help_file)
