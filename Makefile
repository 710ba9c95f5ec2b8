# The suite's two commands: make demo, make test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
# make install PREFIX=DIR puts the programs in DIR/bin. The default is the
# suite's own folder, as in CMakeLists.txt; given here too, so that a build
# folder configured with another prefix does not install into it.
PREFIX ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/dossuite
export JOBS

.PHONY: all deps build build-asan build-fuzz test test-plain test-asan test-fuzz fuzz bench demo \
        install clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	@bash scripts/build $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build-asan: deps
	@bash scripts/build $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON

test-plain: build
	@bash scripts/test $(BUILD)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 bash scripts/test $(ASAN_BUILD)

build-fuzz: deps
	@CC=clang CXX=clang++ bash scripts/build $(FUZZ_BUILD) --target fuzz_targets \
	  -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A few seconds per target from the seed corpus, so CI catches regressions.
test-fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_BUILD) 5

fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The fuzz run goes first, so that the run closes on ctest's summary.
test: test-fuzz test-plain test-asan

bench:
	@bash bench/run

demo: build
	@bash scripts/demo $(BUILD)/bin

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null
	@echo "installed $$(ls "$(PREFIX)/bin" | wc -l) programs in $(PREFIX)/bin"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
