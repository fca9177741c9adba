# The program's layers as static libraries, lowest first. A layer's sources are
# the .cpp files of its folders under src/; it links the layer just below it,
# and through it everything lower.
#
#   sys       the file door (file_io, atomic replace, fault seam), the directory lock
#   text      code page 437 and other pure text helpers
#   data      records, codecs, lists, master files, score lines, the archive step,
#             handicaps (data/handicap),
#             team file, set-up line, points: pure, no screen
#   kit       windows, menus, forms, pick lists, help viewer, printer, terminals
#   ui        common dialogs, attributes, the print sequence, the program's state
#             and the messages around data's saves
#   handlers  roster, courses, scoring, reports, teams: the menu handlers
#   shell     start-up, the menu tree, exit, the DOS shell, the set-up dialogs
function(fairlog_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(fairlog_${name} STATIC ${sources})
  target_include_directories(fairlog_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(fairlog_${name} PUBLIC ${L_LINKS})
endfunction()

fairlog_layer(sys FOLDERS sys)
fairlog_layer(text FOLDERS text)
fairlog_layer(data FOLDERS data data/reports data/rotation data/handicap data/season LINKS fairlog_sys fairlog_text)

set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
# Reports printed as PDF are drawn with pango on cairo.
find_package(PkgConfig REQUIRED)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
fairlog_layer(kit FOLDERS kit LINKS fairlog_data ${CURSES_LIBRARIES} Threads::Threads PkgConfig::PANGOCAIRO)
target_include_directories(fairlog_kit PRIVATE ${CURSES_INCLUDE_DIRS})

fairlog_layer(ui FOLDERS ui LINKS fairlog_kit)
fairlog_layer(handlers FOLDERS handlers roster courses scoring reports teams LINKS fairlog_ui)
fairlog_layer(shell FOLDERS shell LINKS fairlog_handlers)
