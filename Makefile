# Entry points: `make demo` and `make check`. Both install what they need first.
BUILD_DIR      ?= build
ASAN_BUILD_DIR ?= build-asan
JOBS           ?= 2

CMAKE_CONFIGURE = cmake -G Ninja -Wno-dev
# Debug information of the check builds: line tables, enough for backtraces and sanitizer reports
# (full variable information doubles the compile time of the optimised build).
LINE_TABLES = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

.PHONY: all deps build build-asan test test-asan check demo fuzz fuzz-replay bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	@$(CMAKE_CONFIGURE) -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LINE_TABLES) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

build-asan: deps
	@$(CMAKE_CONFIGURE) -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DLOCALIZER_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)

# The tests of the server store run against a throw-away PostgreSQL server (scripts/with-postgres).
test: build
	@scripts/with-postgres ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-asan: build-asan
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		scripts/with-postgres ctest --test-dir $(ASAN_BUILD_DIR) --output-on-failure -j $(JOBS)

check: test test-asan fuzz-replay

demo: build
	@scripts/demo $(BUILD_DIR)

fuzz: deps
	@$(CMAKE_CONFIGURE) -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOCALIZER_FUZZ=ON -DLOCALIZER_TESTS=OFF \
		-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang $(LINE_TABLES) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target localizer_fuzz_targets

# Every fuzz target once over its seed inputs.
fuzz-replay: fuzz
	@fuzz/replay build-fuzz

bench: deps
	@$(CMAKE_CONFIGURE) -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DLOCALIZER_TESTS=OFF -DLOCALIZER_BENCHMARKS=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) build-fuzz build-bench
