# The two everyday commands: `make run` and `make test`.
#   make run               checks the packages running needs, builds the program and
#                          its companion commands, and starts Fairlog in ./league
#   make test              checks the test packages too, builds everything with
#                          warnings as errors, and runs every test
#   make install PREFIX=~  installs bin/fairlog (and what goes with it) under PREFIX
#   make deb               builds the Debian package fairlog_VERSION_ARCH.deb in $(BUILD)
#   make sanitize          the whole suite built with AddressSanitizer and
#                          UndefinedBehaviorSanitizer, in build-asan
#   make bench             the benchmarks at league scale (make test's build)
#   make fuzz SECONDS=N    each fuzz harness for N seconds at random
BUILD ?= build
TEST_BUILD ?= build-test
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUE ?= league
# The build runs its own make; its "Entering directory" lines are only noise.
MAKEFLAGS += --no-print-directory

.PHONY: all deps test-deps configure build run test-build test sanitize install deb bench fuzz clean

all: build

deps:
	@scripts/deps.sh run

test-deps:
	@scripts/deps.sh test

# A user's build: the program and its companion commands, no tests, warnings
# reported but never stopping the build.
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DFAIRLOG_TESTS=OFF -DFAIRLOG_WERROR=OFF >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The league's files live in $(LEAGUE): the program keeps its set-up file and
# data in the directory it starts in.
run: build
	@mkdir -p $(LEAGUE)
	@cd $(LEAGUE) && exec $(abspath $(BUILD))/fairlog

# The tests' build lives apart, so switching between the two never rebuilds.
test-build: test-deps
	@cmake -S . -B $(TEST_BUILD) -DFAIRLOG_TESTS=ON -DFAIRLOG_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: test-build
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# Leaks are reported except those inside ncurses (tests/sanitize/lsan.supp);
# any sanitizer report fails the test it came from.
sanitize: test-deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAIRLOG_TESTS=ON -DFAIRLOG_WERROR=ON -DFAIRLOG_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	  LSAN_OPTIONS=suppressions=$(abspath tests/sanitize/lsan.supp):print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -E '^fuzz_'

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls fairlog_*.deb

bench: test-build
	@if [ -x $(TEST_BUILD)/bench/fairlog_bench ]; then $(TEST_BUILD)/bench/fairlog_bench; else echo "no benchmarks built"; fi

fuzz: test-deps
	@FUZZ_BUILD_DIR=$(abspath $(TEST_BUILD))/fuzz scripts/fuzz.sh $(SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD)
