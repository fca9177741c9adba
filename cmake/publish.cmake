# fairlog-publish, the companion command that writes the league's standings as
# a static web site. Like fairlog-export (cmake/export.cmake) its code
# (src/publish/) is kept out of fairlog_core and built as an object library the
# command and its tests share; it reads the league through the export's strict
# readers, so it links the export's objects rather than copying them.
file(GLOB FAIRLOG_PUBLISH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/publish/*.cpp)
list(FILTER FAIRLOG_PUBLISH_SOURCES EXCLUDE REGEX "/src/publish/main\\.cpp$")

add_library(fairlog_publish_objects OBJECT ${FAIRLOG_PUBLISH_SOURCES})
target_link_libraries(fairlog_publish_objects PUBLIC fairlog_export_objects fairlog_core)

add_executable(fairlog-publish ${PROJECT_SOURCE_DIR}/src/publish/main.cpp)
target_link_libraries(fairlog-publish PRIVATE fairlog_publish_objects fairlog_export_objects fairlog_core)

install(TARGETS fairlog-publish RUNTIME DESTINATION bin)

# The tests (tests/publish/, target test_publish) run the built command, in a
# real browser too, and test its pieces directly; as for the export, the
# wiring waits until tests/ has made the target.
function(fairlog_publish_wire_tests)
  if(TARGET test_publish)
    # zlib reads the browser's screenshots back.
    find_package(ZLIB REQUIRED)
    target_link_libraries(test_publish PRIVATE fairlog_publish_objects fairlog_export_objects ZLIB::ZLIB)
    target_compile_definitions(test_publish PRIVATE
      FAIRLOG_PUBLISH_BINARY="$<TARGET_FILE:fairlog-publish>")
    add_dependencies(test_publish fairlog-publish)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL fairlog_publish_wire_tests)
