# Fuzz smoke runs: every libFuzzer harness tests/fuzz/NAME_fuzz.cpp becomes the
# test fuzz_NAME, which builds it with clang (scripts/fuzz.sh, apart from this
# build, which may use another compiler) and runs it on its seed corpus
# tests/fuzz/corpus/NAME/. A new harness needs only those two; its comment
# lines name the sources it is built from. Without clang's libFuzzer the tests
# are reported as skipped.
#
# Under ctest each harness tries a fixed number of inputs from a fixed seed, so
# a test run passes or fails the same way every time; a fault found by a long
# random run (`make fuzz SECONDS=N`) is kept as a seed in the corpus and is then
# tried by every test run.
set(FAIRLOG_FUZZ_RUNS 8000 CACHE STRING "Inputs each fuzz harness tries under ctest")
set(FAIRLOG_FUZZ_SEED 1 CACHE STRING "libFuzzer seed of the fuzz harnesses under ctest")
file(GLOB FAIRLOG_FUZZ_HARNESSES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(harness ${FAIRLOG_FUZZ_HARNESSES})
  get_filename_component(file_name ${harness} NAME)
  string(REGEX REPLACE "_fuzz\\.cpp$" "" fuzz_name ${file_name})
  add_test(NAME fuzz_${fuzz_name}
    COMMAND ${CMAKE_COMMAND} -E env FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz
            bash ${PROJECT_SOURCE_DIR}/scripts/fuzz.sh
            --runs=${FAIRLOG_FUZZ_RUNS} --seed=${FAIRLOG_FUZZ_SEED} ${fuzz_name})
  set_tests_properties(fuzz_${fuzz_name} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS fuzz)
endforeach()
