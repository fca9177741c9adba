# fairlog-import, the companion command that adds players, courses or cards
# from CSV: the inverse of fairlog-export. Its own code (src/import/) is an
# object library the command and its tests share. It finds and reads the league
# with the strict readers of the data layer, as the export does, so the two
# commands agree on what a damaged file is; it links the data layer alone.
file(GLOB FAIRLOG_IMPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/import/*.cpp)
list(FILTER FAIRLOG_IMPORT_SOURCES EXCLUDE REGEX "/src/import/main\\.cpp$")

add_library(fairlog_import_objects OBJECT ${FAIRLOG_IMPORT_SOURCES})
target_link_libraries(fairlog_import_objects PUBLIC fairlog_data)

add_executable(fairlog-import ${PROJECT_SOURCE_DIR}/src/import/main.cpp)
target_link_libraries(fairlog-import PRIVATE fairlog_import_objects fairlog_data)

install(TARGETS fairlog-import RUNTIME DESTINATION bin)
