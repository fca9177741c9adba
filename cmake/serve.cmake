# fairlog-serve, the companion command that serves the league's live board and
# the phone pages players post their cards with, on libmicrohttpd (Debian's
# libmicrohttpd-dev). Its code (src/serve/) is an object library the command,
# its tests and the benchmark share. The board is the standings site's pages,
# so it links the publish objects (and through them the export's) and the
# data layer: no screen.
pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)

file(GLOB FAIRLOG_SERVE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/serve/*.cpp)
list(FILTER FAIRLOG_SERVE_SOURCES EXCLUDE REGEX "/src/serve/main\\.cpp$")

add_library(fairlog_serve_objects OBJECT ${FAIRLOG_SERVE_SOURCES})
target_link_libraries(fairlog_serve_objects PUBLIC fairlog_publish_objects fairlog_export_objects fairlog_data
                      PkgConfig::MICROHTTPD Threads::Threads)

add_executable(fairlog-serve ${PROJECT_SOURCE_DIR}/src/serve/main.cpp)
target_link_libraries(fairlog-serve PRIVATE fairlog_serve_objects fairlog_publish_objects fairlog_export_objects
                      fairlog_data PkgConfig::MICROHTTPD Threads::Threads)

install(TARGETS fairlog-serve RUNTIME DESTINATION bin)
