# The suite's two commands: make demo, make test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
PLAIN_BUILD ?= build-plain
FUZZ_SECONDS ?= 600
# make install PREFIX=DIR puts the programs in DIR/bin. The default is the
# suite's own folder, as in CMakeLists.txt; given here too, so that a build
# folder configured with another prefix does not install into it.
PREFIX ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/dossuite
export JOBS

.PHONY: all deps build build-asan build-fuzz build-plain-paths test test-plain test-asan test-fuzz \
        test-plain-paths fuzz bench demo install clean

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

# The fast paths of the streams and the splitter in their plain byte-by-byte
# forms (VECTOR_PATHS=OFF), and the tests that run over them: the streams,
# the field file library, the report programs and the fuzz targets of both.
PLAIN_TESTS := machine_dos_test fieldfile_test linereports_test lists_test accounts_test \
               faults_test strange_test fuzz_dosread fuzz_fieldsplit fuzz_fastpaths
build-plain-paths: deps
	@bash scripts/build $(PLAIN_BUILD) --target "$(PLAIN_TESTS)" \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVECTOR_PATHS=OFF

empty :=
space := $(empty) $(empty)
test-plain-paths: build-plain-paths
	@bash scripts/test $(PLAIN_BUILD) -R '^($(subst $(space),|,$(PLAIN_TESTS:fuzz_%=fuzz_replay_%)))$$'

build-fuzz: deps
	@CC=clang CXX=clang++ bash scripts/build $(FUZZ_BUILD) --target fuzz_targets \
	  -DFUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

# A few seconds per target from the seed corpus, so CI catches regressions.
test-fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_BUILD) 5

fuzz: build-fuzz
	@bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The fuzz run goes first, so that the run closes on ctest's summary.
test: test-fuzz test-plain-paths test-plain test-asan

bench:
	@bash bench/run

demo: build
	@bash scripts/demo $(BUILD)/bin

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null
	@echo "installed $$(ls "$(PREFIX)/bin" | wc -l) programs in $(PREFIX)/bin"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PLAIN_BUILD) build-bench
