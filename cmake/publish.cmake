# fairlog-publish, the companion command that writes the league's standings as
# a static web site. Like fairlog-export (cmake/export.cmake) its code
# (src/publish/) is an object library the command and its tests share; it reads
# the league through the export's strict readers, so it links the export's
# objects rather than copying them, and the data layer: no screen.
file(GLOB FAIRLOG_PUBLISH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/publish/*.cpp)
list(FILTER FAIRLOG_PUBLISH_SOURCES EXCLUDE REGEX "/src/publish/main\\.cpp$")

add_library(fairlog_publish_objects OBJECT ${FAIRLOG_PUBLISH_SOURCES})
target_link_libraries(fairlog_publish_objects PUBLIC fairlog_export_objects fairlog_data)

add_executable(fairlog-publish ${PROJECT_SOURCE_DIR}/src/publish/main.cpp)
target_link_libraries(fairlog-publish PRIVATE fairlog_publish_objects fairlog_export_objects fairlog_data)

install(TARGETS fairlog-publish RUNTIME DESTINATION bin)
