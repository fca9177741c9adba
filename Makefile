# The two everyday commands: `make run` and `make test`.
#   make run               checks the packages, builds, and starts Fairlog in ./league
#   make test              checks the packages, builds, and runs every test
#   make install PREFIX=~  installs bin/fairlog (and what goes with it) under PREFIX
#   make deb               builds the Debian package fairlog_VERSION_ARCH.deb in $(BUILD)
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUE ?= league
# The build runs its own make; its "Entering directory" lines are only noise.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test install deb bench fuzz clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The league's files live in $(LEAGUE): the program keeps its set-up file and
# data in the directory it starts in.
run: build
	@mkdir -p $(LEAGUE)
	@cd $(LEAGUE) && exec $(abspath $(BUILD))/fairlog

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls fairlog_*.deb

bench: build
	@if [ -x $(BUILD)/bench/fairlog_bench ]; then $(BUILD)/bench/fairlog_bench; else echo "no benchmarks built"; fi

fuzz: deps
	@scripts/fuzz.sh $(SECONDS)

clean:
	rm -rf $(BUILD)
