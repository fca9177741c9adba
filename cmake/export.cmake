# fairlog-export, the companion command that writes the league's records as
# CSV. Its own code (src/export/) is kept out of fairlog_core and built here as
# an object library, so the command and its tests share one compiled copy.
#
# It links fairlog_core for the program's own readers (records, score lines,
# the set-up line, team lines, code page 437). That brings every object of the
# program along; none of them does anything before main, so the command pays
# only in size.
file(GLOB FAIRLOG_EXPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/export/*.cpp)
list(FILTER FAIRLOG_EXPORT_SOURCES EXCLUDE REGEX "/src/export/main\\.cpp$")

add_library(fairlog_export_objects OBJECT ${FAIRLOG_EXPORT_SOURCES})
target_link_libraries(fairlog_export_objects PUBLIC fairlog_core)

add_executable(fairlog-export ${PROJECT_SOURCE_DIR}/src/export/main.cpp)
target_link_libraries(fairlog-export PRIVATE fairlog_export_objects fairlog_core)

install(TARGETS fairlog-export RUNTIME DESTINATION bin)

# The tests (tests/export/, target test_export) run the built command and test
# its pieces directly. That target is made in tests/, after this file, so the
# wiring waits until the whole project has been read.
function(fairlog_export_wire_tests)
  if(TARGET test_export)
    target_link_libraries(test_export PRIVATE fairlog_export_objects)
    target_compile_definitions(test_export PRIVATE
      FAIRLOG_EXPORT_BINARY="$<TARGET_FILE:fairlog-export>")
    add_dependencies(test_export fairlog-export)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fairlog_export_wire_tests)
