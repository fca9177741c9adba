# The two everyday commands: `make run` and `make test`.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
LEAGUE ?= league

.PHONY: all deps configure build run test install bench fuzz clean

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p $(LEAGUE)
	@cd $(LEAGUE) && ../$(BUILD)/fairlog

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD)

bench: build
	@if [ -x $(BUILD)/bench/fairlog_bench ]; then $(BUILD)/bench/fairlog_bench; else echo "no benchmarks built"; fi

fuzz: deps
	@scripts/fuzz.sh $(SECONDS)

clean:
	rm -rf $(BUILD)
