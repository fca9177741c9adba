# fairlog-export, the companion command that writes the league's records as
# CSV. Its own code (src/export/) is an object library, so the command and its
# tests share one compiled copy. It links the data layer alone: no screen.
file(GLOB FAIRLOG_EXPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/export/*.cpp)
list(FILTER FAIRLOG_EXPORT_SOURCES EXCLUDE REGEX "/src/export/main\\.cpp$")

add_library(fairlog_export_objects OBJECT ${FAIRLOG_EXPORT_SOURCES})
target_link_libraries(fairlog_export_objects PUBLIC fairlog_data)

add_executable(fairlog-export ${PROJECT_SOURCE_DIR}/src/export/main.cpp)
target_link_libraries(fairlog-export PRIVATE fairlog_export_objects fairlog_data)

install(TARGETS fairlog-export RUNTIME DESTINATION bin)
