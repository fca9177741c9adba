# Fuzz smoke runs: every libFuzzer harness tests/fuzz/NAME_fuzz.cpp becomes the
# test fuzz_NAME, which builds it with clang (scripts/fuzz.sh, apart from this
# build, which may use another compiler) and runs it briefly on its seed corpus
# tests/fuzz/corpus/NAME/. A new harness needs only those two; its comment
# lines name the sources it is built from. Without clang's libFuzzer the tests
# are reported as skipped. `make fuzz SECONDS=N` runs them for longer.
set(FAIRLOG_FUZZ_SECONDS 3 CACHE STRING "Seconds each fuzz harness runs under ctest")
file(GLOB FAIRLOG_FUZZ_HARNESSES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(harness ${FAIRLOG_FUZZ_HARNESSES})
  get_filename_component(file_name ${harness} NAME)
  string(REGEX REPLACE "_fuzz\\.cpp$" "" fuzz_name ${file_name})
  add_test(NAME fuzz_${fuzz_name}
    COMMAND ${CMAKE_COMMAND} -E env FUZZ_BUILD_DIR=${CMAKE_BINARY_DIR}/fuzz
            bash ${PROJECT_SOURCE_DIR}/scripts/fuzz.sh ${FAIRLOG_FUZZ_SECONDS} ${fuzz_name})
  set_tests_properties(fuzz_${fuzz_name} PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS fuzz)
endforeach()
