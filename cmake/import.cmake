# fairlog-import, the companion command that adds players, courses or cards
# from CSV: the inverse of fairlog-export. Its own code (src/import/) is kept
# out of fairlog_core and built here as an object library, so the command and
# its tests share one compiled copy. It finds and reads the league with the
# export's strict readers, so the two commands agree on what a damaged file is.
file(GLOB FAIRLOG_IMPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/import/*.cpp)
list(FILTER FAIRLOG_IMPORT_SOURCES EXCLUDE REGEX "/src/import/main\\.cpp$")

add_library(fairlog_import_objects OBJECT ${FAIRLOG_IMPORT_SOURCES})
target_link_libraries(fairlog_import_objects PUBLIC fairlog_export_objects fairlog_core)

add_executable(fairlog-import ${PROJECT_SOURCE_DIR}/src/import/main.cpp)
target_link_libraries(fairlog-import PRIVATE fairlog_import_objects fairlog_export_objects fairlog_core)

install(TARGETS fairlog-import RUNTIME DESTINATION bin)

# The tests (tests/import/, target test_import) run the built commands and
# the pieces directly; wired once the whole project has been read.
function(fairlog_import_wire_tests)
  if(TARGET test_import)
    target_link_libraries(test_import PRIVATE fairlog_import_objects fairlog_export_objects)
    target_compile_definitions(test_import PRIVATE
      FAIRLOG_IMPORT_BINARY="$<TARGET_FILE:fairlog-import>"
      FAIRLOG_EXPORT_BINARY="$<TARGET_FILE:fairlog-export>")
    add_dependencies(test_import fairlog-import fairlog-export)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fairlog_import_wire_tests)
