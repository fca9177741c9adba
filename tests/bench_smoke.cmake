# A quick pass of every benchmark (bench/): a small league, a couple of
# iterations each, the whole-program harnesses once, no targets judged, so the
# benchmarks keep building and running. `make bench` runs them at full size.
if(TARGET fairlog_bench)
  add_test(NAME bench_smoke COMMAND fairlog_bench --quick)
  set_tests_properties(bench_smoke PROPERTIES TIMEOUT 120 LABELS bench
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED;not measured;did not;unexpected")
endif()
