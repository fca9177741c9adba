# fairlog_bench, the benchmarks of bench/ (Google Benchmark), built as
# build/bench/fairlog_bench and run by `make bench`. Without Google Benchmark
# on the machine it is left out, and `make bench` says so. SQLite (Debian's
# libsqlite3) gives the score card's baseline; without it those figures are
# reported as not measured.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB FAIRLOG_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_executable(fairlog_bench ${FAIRLOG_BENCH_SOURCES})
  target_include_directories(fairlog_bench PRIVATE ${CURSES_INCLUDE_DIRS})
  # forkpty lives in libutil (glibc before 2.34) or libc itself.
  target_link_libraries(fairlog_bench PRIVATE fairlog_core benchmark::benchmark util)
  find_package(SQLite3 QUIET)
  if(SQLite3_FOUND)
    target_link_libraries(fairlog_bench PRIVATE SQLite::SQLite3)
    target_compile_definitions(fairlog_bench PRIVATE FAIRLOG_BENCH_SQLITE=1)
  endif()
  set_target_properties(fairlog_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
