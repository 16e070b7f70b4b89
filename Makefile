# Vorl's entry points. `make run` and `make test` install what is missing, configure, build and then
# run the application or every test. SANITIZE=address,undefined or SANITIZE=thread builds in its own
# folder. ccache is used when present so that JUCE is compiled once. DEBUG_INFO=full gives the
# debugger everything (-g), DEBUG_INFO=none nothing; the default, lines, is what backtraces need.
SANITIZE ?=
BUILD_TYPE ?= RelWithDebInfo
DEBUG_INFO ?= lines
PREFIX ?= $(CURDIR)/install
comma := ,
BUILD_DIR ?= build$(if $(SANITIZE),-$(subst $(comma),-,$(SANITIZE)))
JOBS ?= $(shell nproc)

CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVORL_SANITIZE=$(SANITIZE) -DVORL_DEBUG_INFO=$(DEBUG_INFO)
# The build finds ccache itself when it configures, after install-deps has run, so that the first
# command on a fresh machine builds exactly as every later one. These settings let clones in other
# folders share the cache; pch_defines lets it cache the sources compiled with the tests' precompiled
# header.
export CCACHE_SLOPPINESS := time_macros,pch_defines
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: all deps configure build run test bench install clean fuzz fuzz-build format

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# `make run` opens PATCHER and runs until Ctrl-C (SIGINT) or SIGTERM; RUN_SECONDS=n sends the SIGINT
# itself after n seconds, for a run nobody watches.
PATCHER ?= examples/hello.vorlpat
RUN_SECONDS ?=

run: build
	$(if $(RUN_SECONDS),timeout --preserve-status -s INT $(RUN_SECONDS)) $(BUILD_DIR)/bin/vorl --log $(PATCHER)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/vorl_bench_*; do echo "== $$b"; $$b; done

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# `make format` puts the lines a change touches into the tree's style (.clang-format): those that differ
# from FORMAT_BASE, by default where the branch left main, whether committed or not. The rest of each
# file, and every other file, stays as it is, so that a change never carries a reformatting.
FORMAT_BASE ?= $(shell git merge-base HEAD main 2>/dev/null || echo HEAD)

format:
	./scripts/install-deps clang-format
	git clang-format --binary clang-format --extensions c,cc,cpp,h,hpp,inc $(FORMAT_BASE)

# Fuzzing: each parser's fuzz target is its own libFuzzer program, built with clang in build-fuzz.
# `make fuzz` runs every target for FUZZ_SECONDS (`make -j3 fuzz` runs three at once); new inputs
# collect in build-fuzz/corpus/<target>, crashes in build-fuzz/crashes, each run's output in
# build-fuzz/logs/<target>.log. The seeds are tests/data/fuzz/<target>: after a clean run, every input
# found that reaches code the seeds do not joins them (libFuzzer's merge), so that `make test` replays it.
FUZZ_SECONDS ?= 60
FUZZ_DIR := build-fuzz
FUZZ_TARGETS := $(patsubst fuzz/%_target.cpp,%,$(wildcard fuzz/*_target.cpp))

fuzz-build:
	./scripts/install-deps clang
	cmake -S . -B $(FUZZ_DIR) $(filter-out -DVORL_SANITIZE=%,$(CMAKE_FLAGS)) -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORL_FUZZ=ON -DVORL_SANITIZE=fuzzer-no-link,address,undefined \
	  -DVORL_BUILD_TESTS=OFF -DVORL_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix vorl_fuzz_,$(FUZZ_TARGETS))

fuzz: $(addprefix fuzz-run-,$(FUZZ_TARGETS))

fuzz-run-%: fuzz-build
	@mkdir -p $(FUZZ_DIR)/corpus/$* $(FUZZ_DIR)/crashes $(FUZZ_DIR)/logs
	@echo "fuzz $*: $(FUZZ_SECONDS) s"
	@$(FUZZ_DIR)/fuzz/vorl_fuzz_$* -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -artifact_prefix=$(FUZZ_DIR)/crashes/$*- $(FUZZ_DIR)/corpus/$* tests/data/fuzz/$* \
	  > $(FUZZ_DIR)/logs/$*.log 2>&1 || { tail -n 80 $(FUZZ_DIR)/logs/$*.log; exit 1; }
	@echo "fuzz $*: $$(grep -E '^Done [0-9]+ runs' $(FUZZ_DIR)/logs/$*.log)"
	@$(FUZZ_DIR)/fuzz/vorl_fuzz_$* -merge=1 -timeout=10 -rss_limit_mb=2048 tests/data/fuzz/$* $(FUZZ_DIR)/corpus/$* \
	  > $(FUZZ_DIR)/logs/$*-merge.log 2>&1 || { tail -n 80 $(FUZZ_DIR)/logs/$*-merge.log; exit 1; }
	@echo "fuzz $*: $$(grep -E 'MERGE-OUTER: [0-9]+ new files' $(FUZZ_DIR)/logs/$*-merge.log)"

clean:
	rm -rf $(BUILD_DIR)
