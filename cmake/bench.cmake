# fairlog_bench, the benchmarks of bench/ (Google Benchmark), built as
# build/bench/fairlog_bench and run by `make bench`. Without Google Benchmark
# on the machine it is left out, and `make bench` says so.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB FAIRLOG_BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_executable(fairlog_bench ${FAIRLOG_BENCH_SOURCES})
  target_include_directories(fairlog_bench PRIVATE ${CURSES_INCLUDE_DIRS})
  # forkpty lives in libutil (glibc before 2.34) or libc itself.
  target_link_libraries(fairlog_bench PRIVATE fairlog_core benchmark::benchmark util)
  set_target_properties(fairlog_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
