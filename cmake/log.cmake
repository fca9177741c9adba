# fairlog-log, the companion command that lists, shows and undoes the league's
# changes. Its own code (src/log/) is an object library, so the command and
# its tests share one compiled copy. It links the data layer alone: no screen.
file(GLOB FAIRLOG_LOG_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/log/*.cpp)
list(FILTER FAIRLOG_LOG_SOURCES EXCLUDE REGEX "/src/log/main\\.cpp$")

add_library(fairlog_log_objects OBJECT ${FAIRLOG_LOG_SOURCES})
target_link_libraries(fairlog_log_objects PUBLIC fairlog_data)

add_executable(fairlog-log ${PROJECT_SOURCE_DIR}/src/log/main.cpp)
target_link_libraries(fairlog-log PRIVATE fairlog_log_objects fairlog_data)

install(TARGETS fairlog-log RUNTIME DESTINATION bin)
